#!/usr/bin/env bash
# The launch's phases for one scene (TALLGRASS_STARTUP_TIMES=1, see docs/render.md): each phase's median
# over ROUNDS runs (default 5) of `tallgrass --scene N --frames 1 --bench` on a fresh data folder, as
# milliseconds since the process started and since the phase before it. In a window by default (DISPLAY
# must name an X server; LP_NUM_THREADS defaults to 2), HEADLESS=1 without one. Mesa's shader cache is the
# caller's (~/.cache/mesa_shader_cache); COLD_SHADERS=1 gives every run an empty one.
# Usage: bench/startup_phases.sh [build dir] [list] [scene]   (a bench: the machine's load moves the figures)
set -euo pipefail
build=${1:-build}
list=${2:-campaign}
scene=${3:-15}
bin=$(realpath "$build/tallgrass")
content=$(realpath "${CONTENT:-$(dirname "$0")/../content}")
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for ((r = 0; r < ${ROUNDS:-5}; ++r)); do
  env=(TALLGRASS_STARTUP_TIMES=1)
  [ "${COLD_SHADERS:-0}" = 1 ] && env+=(MESA_SHADER_CACHE_DIR="$work/mesa-$r")
  cmd=("$bin" --content "$content" --data-dir "$work/data-$r" --list "$list" --scene "$scene" --frames 1 --bench)
  [ "${HEADLESS:-0}" = 1 ] && cmd+=(--headless)
  env "${env[@]}" "${cmd[@]}" 2>&1 | sed -n 's/^startup: \(.*[^ ]\)  *\([0-9.]*\) ms .*/\1|\2/p' >"$work/run-$r"
done
# Phases in the order of the first run; a phase's delta is from the median of the phase before it on the
# same thread (the window's opening thread marks its phases "(beside) ...").
cat "$work"/run-* | awk -F'|' '
  !($1 in seen) { seen[$1] = 1; order[++n] = $1 }
  { v[$1] = v[$1] " " $2 }
  END {
    main = 0; beside = 0
    for (i = 1; i <= n; ++i) {
      k = split(v[order[i]], a, " ")
      for (x = 2; x <= k; ++x) for (y = x; y > 1 && a[y - 1] + 0 > a[y] + 0; --y) { t = a[y]; a[y] = a[y - 1]; a[y - 1] = t }
      m = a[int((k + 1) / 2)]
      if (order[i] ~ /^\(beside\)/) { d = m - beside; beside = m } else { d = m - main; main = m }
      printf "%-34s %7.1f ms  (+%.1f)\n", order[i], m, d
    }
  }'
