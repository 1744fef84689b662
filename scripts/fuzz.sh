#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang and fuzzes each one for a fixed
# time, all at once. Usage: scripts/fuzz.sh [SECONDS] [TARGET...] (default 20 s, every
# target). Each target starts from a copy of its corpus, so tests/fuzz/corpus only changes
# by hand; an input that crashes or fails a check is kept in build-fuzz/findings/ and the
# script exits non-zero. FUZZ_BUILD_DIR chooses another build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
build=${FUZZ_BUILD_DIR:-build-fuzz}
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed (scripts/install-deps.sh --fuzz adds it); skipped"
  exit 0
fi
CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGW_FUZZ=ON -DGW_BENCH=OFF \
  >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzzers >"$build/fuzz-build.log" 2>&1 ||
  { tail -30 "$build/fuzz-build.log"; echo "fuzz: build failed"; exit 1; }

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$build"/tests/fuzz/fuzz_*; do
    case "$f" in *_replay) continue ;; esac
    [ -x "$f" ] && targets+=("$(basename "$f" | sed 's/^fuzz_//')")
  done
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
findings="$build/findings"
rm -rf "$findings"
mkdir -p "$findings"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
for t in "${targets[@]}"; do
  mkdir -p "$work/$t"
  cp tests/fuzz/corpus/"$t"/* "$work/$t/"
  # -timeout: one input running this long is a finding (a hang or a quadratic path).
  "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$findings/$t-" "$work/$t" >"$work/$t.log" 2>&1 &
  echo "$!" >"$work/$t.pid"
done
failed=0
for t in "${targets[@]}"; do
  if wait "$(cat "$work/$t.pid")"; then status=clean; else status=FOUND; failed=1; fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$t.log" | grep -o '[0-9]*$' || true)
  printf 'fuzz %-16s %10s executions in %ss: %s\n' "$t" "${runs:-?}" "$seconds" "$status"
  if [ "$status" = FOUND ]; then
    cp "$work/$t.log" "$findings/$t.log"
    grep -E 'ERROR|check failed|SUMMARY' "$work/$t.log" | head -5 || true
  fi
done
[ $failed -eq 0 ] || echo "fuzz: findings and logs are in $findings/"
exit $failed
