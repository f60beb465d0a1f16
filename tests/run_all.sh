#!/usr/bin/env bash
# Builds the driver and runs every test: once in a plain build, once under
# AddressSanitizer and UndefinedBehaviorSanitizer; in between, a 60-second
# fuzz run of the whole driver on console input and another on the catalog.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVASKO_TESTS=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# Bounded fuzz runs of the whole driver (clang's libFuzzer). Where clang or
# its fuzzer runtime is missing they are skipped with a notice, not failed.
probe=$(mktemp -d)
if command -v clang++ >/dev/null &&
  echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
  clang++ -x c++ -fsanitize=fuzzer,address,undefined -o "$probe/probe" - >/dev/null 2>&1; then
  mkdir -p build-fuzz
  for target in console catalog; do
    log=build-fuzz/run-$target.log
    if bash tests/fuzz/run_fuzzer.sh 60 "$target" >"$log" 2>&1; then
      echo "fuzzing the $target: 60 s without findings ($(grep -o 'Done [0-9]* runs' "$log" | tail -1))"
    else
      tail -n 80 "$log"
      echo "fuzzing the $target found a failure; the input is in build-fuzz/artifacts/$target/"
      exit 1
    fi
  done
else
  echo "fuzzing skipped: clang++ with libFuzzer is not available"
fi
rm -rf "$probe"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVASKO_SANITIZE=ON -DVASKO_TESTS=ON
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
