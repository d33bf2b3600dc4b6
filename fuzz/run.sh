#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 60), starting
# from the seed corpus in fuzz/corpus/<target>. Prints one line per target: inputs
# tried, crashes, hangs (inputs slower than 5 s) and leaks or memory blow-ups. Anything
# found is kept in build-fuzz/findings/<target>/ and makes the run fail; copy it into
# fuzz/corpus/<target>/ once it is fixed, so that every later run tries it again.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
BUILD=${FUZZ_BUILD:-build-fuzz}
TARGETS=(store script command_line particle font frames picture)

bash scripts/setup.sh --fuzz
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DWARDMEDIC_FUZZ=ON -DWARDMEDIC_ASSETS=OFF >/dev/null
cmake --build "$BUILD" -j "${JOBS:-6}" --target "${TARGETS[@]/#/fuzz_}" >/dev/null

status=0
total=0
printf '%-14s %10s %8s %6s %6s\n' target inputs crashes hangs leaks
for t in "${TARGETS[@]}"; do
  work="$BUILD/corpus/$t" found="$BUILD/findings/$t"
  rm -rf "$found"
  mkdir -p "$work" "$found"
  log="$BUILD/fuzz-$t.log"
  # Seeds are read but never written: new inputs go to the working corpus.
  ASAN_OPTIONS=detect_leaks=1 "$BUILD/fuzz_$t" -max_total_time="$SECONDS_EACH" -timeout=5 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$found/" "$work" "fuzz/corpus/$t" >"$log" 2>&1 || true
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  crashes=$(find "$found" -name 'crash-*' | wc -l)
  hangs=$(find "$found" -name 'timeout-*' | wc -l)
  leaks=$(find "$found" \( -name 'leak-*' -o -name 'oom-*' \) | wc -l)
  printf '%-14s %10s %8s %6s %6s\n' "$t" "${runs:-0}" "$crashes" "$hangs" "$leaks"
  total=$((total + ${runs:-0}))
  if [ $((crashes + hangs + leaks)) -ne 0 ] || ! grep -q 'stat::number_of_executed_units' "$log"; then
    echo "  see $log and $found" >&2
    status=1
  fi
done
echo "inputs tried: $total in ${SECONDS_EACH} s per target"
exit $status
