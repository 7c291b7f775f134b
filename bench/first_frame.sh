#!/usr/bin/env bash
# First frame of every shipped scene after launch, on a fresh data folder and a fresh cache folder:
# `tallgrass --scene N --frames 1 --bench` prints first_frame_ms (from the process's start, as the kernel
# records it, to the end of the first frame: set-up, scene load and the frame) and peak_rss_mb. Headless by default; WINDOW=1 runs each in a window under Xvfb (llvmpipe), with Mesa's
# shader cache kept warm in its own folder so the figure is the game's and not the shader compiler's
# (set COLD_SHADERS=1 to leave it cold too). NO_SHIPPED=1 runs on a copy of the content without its shipped
# navmeshes (each is then built: at load headless, on a worker thread in a window).
# LP_NUM_THREADS defaults to 2; XDISPLAY=:N uses a running X server instead of starting one; CONTENT=dir
# runs another content folder (an older build with the content of its day); ROUNDS=n prints each scene's
# median of n runs; ONLY="campaign:15 hunts:12" runs only those scenes.
# Usage: bench/first_frame.sh [build dir]   (a bench, not a test: the machine's load moves the figures)
set -euo pipefail
build=${1:-build}
bin=$(realpath "$build/tallgrass")
content=$(realpath "${CONTENT:-$(dirname "$0")/../content}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ "${NO_SHIPPED:-0}" = 1 ]; then
  cp -r "$content" "$work/content"
  rm -rf "$work/content/navmesh"
  content="$work/content"
fi
mkdir -p "$work/mesa"
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}  # llvmpipe as on a two-thread machine
if [ "${WINDOW:-0}" = 1 ] && [ -n "${XDISPLAY:-}" ]; then
  export DISPLAY=$XDISPLAY  # an X server of the caller's
elif [ "${WINDOW:-0}" = 1 ]; then
  # One X server for every run, so its start-up is not counted.
  Xvfb -displayfd 3 -screen 0 1280x720x24 3>"$work/display" 2>/dev/null &
  xvfb=$!
  trap 'kill $xvfb; rm -rf "$work"' EXIT
  while [ ! -s "$work/display" ]; do sleep 0.05; done
  export DISPLAY=:$(cat "$work/display")
fi
once() {  # list scene round
  local fresh="$work/run-$1-$2-$3"
  mkdir -p "$fresh"
  local env=(XDG_CACHE_HOME="$fresh/cache")
  local cmd=("$bin" --content "$content" --data-dir "$fresh/data" --list "$1" --scene "$2" --frames 1 --bench)
  if [ "${WINDOW:-0}" = 1 ]; then
    [ "${COLD_SHADERS:-0}" = 1 ] || env+=(MESA_SHADER_CACHE_DIR="$work/mesa")
  else
    cmd+=(--headless)
  fi
  env "${env[@]}" "${cmd[@]}" 2>/dev/null | grep -o 'peak_rss_mb=[0-9.]* first_frame_ms=[0-9-]*' || true
  rm -rf "$fresh"
}
run() {  # list scene: the median of ROUNDS runs (by first frame), with every run's first frame
  local outs=() r
  for ((r = 0; r < ${ROUNDS:-1}; ++r)); do outs+=("$(once "$1" "$2" "$r")"); done
  local sorted all
  sorted=$(printf '%s\n' "${outs[@]}" | sort -t= -k3 -n)
  all=$(printf '%s\n' "${outs[@]}" | sed 's/.*first_frame_ms=//' | paste -sd, -)
  printf '%-9s %2d  %s  runs=%s\n' "$1" "$2" "$(sed -n "$(((${#outs[@]} + 1) / 2))p" <<<"$sorted")" "$all"
}
scenes() {
  "$bin" --content "$content" --list | awk '/^[a-z_]+ \(/{list=$1} /^ *[0-9]+ /{print list, $1}' |
    while read -r list scene; do
      [ -z "${ONLY:-}" ] || [[ " $ONLY " == *" $list:$scene "* ]] || continue
      echo "$list $scene"
    done
}
# Warm the shader cache: Mesa writes it behind the game's back and a run that ends after one frame keeps
# only part of what it compiled, so every scene runs WARM_PASSES times (default 2) before it counts.
if [ "${WINDOW:-0}" = 1 ] && [ "${COLD_SHADERS:-0}" != 1 ]; then
  for ((p = 0; p < ${WARM_PASSES:-2}; ++p)); do
    scenes | while read -r list scene; do once "$list" "$scene" warm >/dev/null; done
  done
fi
scenes | while read -r list scene; do run "$list" "$scene"; done
