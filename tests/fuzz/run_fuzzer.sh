#!/usr/bin/env bash
# Builds the libFuzzer targets in build-fuzz/ with clang++ and fuzzes one of
# them for the given number of seconds, starting from its committed seed
# corpus:
#   console  vasko_fuzz, the whole driver on arbitrary console bytes
#   catalog  vasko_catalog_fuzz, the whole driver on an arbitrary catalog
# New inputs go to build-fuzz/corpus/TARGET/, findings to
# build-fuzz/artifacts/TARGET/. FUZZ_JOBS=N runs N fuzzing processes at once.
# Exits non-zero when the fuzzer finds a crash, a hang, a leak or a
# sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:?usage: run_fuzzer.sh SECONDS [console|catalog]}
target=${2:-console}
jobs=${FUZZ_JOBS:-1}
build=build-fuzz
case "$target" in
  console) binary=vasko_fuzz seeds=tests/fuzz/corpus dict=tests/fuzz/driver.dict ;;
  catalog) binary=vasko_catalog_fuzz seeds=tests/fuzz/catalog_corpus dict=tests/fuzz/catalog.dict ;;
  *) echo "unknown fuzz target: $target (console or catalog)" >&2; exit 2 ;;
esac

mkdir -p "$build"
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVASKO_FUZZ=ON >"$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 1; }
cmake --build "$build" --target "$binary" -j "$(nproc 2>/dev/null || echo 2)"

mkdir -p "$build/corpus/$target" "$build/artifacts/$target"
options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536
  -dict="$dict" -artifact_prefix="$build/artifacts/$target/" -print_final_stats=1)
[ "$jobs" -gt 1 ] && options+=(-fork="$jobs")
# Leaks are checked per input; undefined behaviour stops the run at once.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
"$build/$binary" "${options[@]}" "$build/corpus/$target" "$seeds"
