#!/usr/bin/env bash
# The include checker against a small source tree: it passes the real tree (another test), and here every
# include in a file named bad.h must be reported and none in any other file.
set -u
here=$(cd "$(dirname "$0")" && pwd)
checker=${1:-$here/../../scripts/check-includes}
tree=$here/probe_src
out=$(bash "$checker" "$tree"); rc=$?
fail=0
[ $rc -ne 0 ] || { echo "the checker passed a tree with bad includes"; fail=1; }
while IFS= read -r hit; do
  file=${hit%%:*}; rest=${hit#*:}; line=${rest%%:*}
  if [[ $file == */bad.h ]]; then
    grep -qF "$file:$line:" <<<"$out" || { echo "missed: $hit"; fail=1; }
  else
    ! grep -qF "$file:$line:" <<<"$out" || { echo "wrongly reported: $hit"; fail=1; }
  fi
done < <(grep -rHnE '^[[:space:]]*#[[:space:]]*include' "$tree")
[ $fail -eq 0 ] && echo "every bad include reported, no good one"
exit $fail
