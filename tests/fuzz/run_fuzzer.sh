#!/usr/bin/env bash
# Builds the libFuzzer target in build-fuzz/ with clang++ and fuzzes the
# whole driver for the given number of seconds, starting from the committed
# seed corpus. New inputs go to build-fuzz/corpus/, findings to
# build-fuzz/artifacts/. FUZZ_JOBS=N runs N fuzzing processes at once.
# Exits non-zero when the fuzzer finds a crash, a hang, a leak or a
# sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:?usage: run_fuzzer.sh SECONDS}
jobs=${FUZZ_JOBS:-1}
build=build-fuzz

mkdir -p "$build"
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVASKO_FUZZ=ON >"$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 1; }
cmake --build "$build" --target vasko_fuzz -j "$(nproc 2>/dev/null || echo 2)"

mkdir -p "$build/corpus" "$build/artifacts"
options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536
  -dict=tests/fuzz/driver.dict -artifact_prefix="$build/artifacts/" -print_final_stats=1)
[ "$jobs" -gt 1 ] && options+=(-fork="$jobs")
# Leaks are checked per input; undefined behaviour stops the run at once.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
"$build/vasko_fuzz" "${options[@]}" "$build/corpus" tests/fuzz/corpus
