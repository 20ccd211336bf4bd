#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a given time each, some at once, each on a copy of its seeds, and
# prints one line a target: its executions, coverage and features, and whether it stopped on a report.
#   tools/fuzz.sh [SECONDS] [FUZZ_BUILD_DIR]     (300 seconds and build-fuzz by default)
# SPROUT_FUZZ_PARALLEL runs that many targets at once (4 by default); SPROUT_FUZZ_TARGETS="a b" runs only
# those. Logs, the grown corpora and any crashing input land in <build>/fuzz-runs/<target>/.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-300}
build=$(cd "${2:-$here/build-fuzz}" 2>/dev/null && pwd) || {
  echo "tools/fuzz.sh: no fuzz build at ${2:-$here/build-fuzz} (see the README)" >&2
  exit 2
}
parallel=${SPROUT_FUZZ_PARALLEL:-4}
case "$seconds$parallel" in
  *[!0-9]*) echo "usage: tools/fuzz.sh [SECONDS] [FUZZ_BUILD_DIR]" >&2; exit 2 ;;
esac

targets=()
if [ -n "${SPROUT_FUZZ_TARGETS:-}" ]; then
  read -r -a targets <<<"$SPROUT_FUZZ_TARGETS"
else
  for exe in "$build"/bin/fuzz_*; do
    name=$(basename "$exe")
    [ "$name" != fuzz_make_seeds ] && [ -x "$exe" ] && targets+=("$name")
  done
fi
[ ${#targets[@]} -gt 0 ] || { echo "tools/fuzz.sh: no fuzz targets in $build/bin" >&2; exit 2; }

export LSAN_OPTIONS="suppressions=$here/tools/sanitizers/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

run_one() {
  local name=$1 out=$build/fuzz-runs/$1
  local seeds=$here/fuzz/${name#fuzz_}/corpus
  rm -rf "$out"
  mkdir -p "$out/corpus" "$out/crashes"
  [ -d "$seeds" ] && cp -r "$seeds"/. "$out/corpus/"
  "$build/bin/$name" "$out/corpus" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$out/crashes/" >"$out/log" 2>&1
  echo $? >"$out/status"
}

running=0
for name in "${targets[@]}"; do
  [ -x "$build/bin/$name" ] || { echo "tools/fuzz.sh: $build/bin/$name is not built" >&2; exit 2; }
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

failed=0
printf '%-20s %12s %8s %8s  %s\n' target executions cov ft result
for name in "${targets[@]}"; do
  out=$build/fuzz-runs/$name
  status=$(cat "$out/status" 2>/dev/null || echo '?')
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/log" | tail -1)
  last=$(grep -E '^#[0-9]+' "$out/log" | tail -1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  if [ "$status" = 0 ] && ! grep -qE '^==[0-9]+==(ERROR|WARNING)|^SUMMARY: ' "$out/log"; then
    result=clean
  else
    result="REPORT (exit $status): $out/log"
    failed=1
  fi
  printf '%-20s %12s %8s %8s  %s\n' "$name" "${runs:-?}" "${cov:-?}" "${ft:-?}" "$result"
done
exit "$failed"
