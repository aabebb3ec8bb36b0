#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for a bounded time.
# Exits non-zero when a target crashes or finds a fault; skips when clang is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_PER_TARGET="${FUZZ_SECONDS:-20}"
BUILD_DIR="${FUZZ_BUILD:-build-fuzz}"
JOBS="${JOBS:-8}"

if ! command -v clang >/dev/null 2>&1 || ! command -v clang++ >/dev/null 2>&1; then
  echo "run-fuzz: clang not found, fuzzing skipped"
  exit 0
fi

CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DPLOVAR_FUZZ=ON -DPLOVAR_BENCH=OFF >/dev/null
targets=()
for src in tests/fuzz/fuzz_*.cpp; do
  name=$(basename "$src" .cpp)
  targets+=("${name#fuzz_}")
done
cmake --build "$BUILD_DIR" -j "$JOBS" --target "${targets[@]/#/fuzz_}"

status=0
for target in "${targets[@]}"; do
  corpus="$BUILD_DIR/fuzz-corpus/$target"
  mkdir -p "$corpus"
  cp -n tests/fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null || true
  echo "run-fuzz: fuzz_$target for ${SECONDS_PER_TARGET}s"
  if ! (cd "$BUILD_DIR" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        "./tests/fuzz/fuzz_$target" -max_total_time="$SECONDS_PER_TARGET" -max_len=65536 -rss_limit_mb=2048 \
        -print_final_stats=1 "fuzz-corpus/$target" 2>"fuzz_$target.log"); then
    echo "run-fuzz: fuzz_$target failed; see $BUILD_DIR/fuzz_$target.log"
    tail -n 60 "$BUILD_DIR/fuzz_$target.log"
    status=1
  else
    grep -E "^(Done|stat::number_of_executed_units)" "$BUILD_DIR/fuzz_$target.log" || true
  fi
done
exit $status
