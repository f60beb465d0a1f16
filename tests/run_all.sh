#!/usr/bin/env bash
# Builds the driver and runs every test: once in a plain build, once under
# AddressSanitizer and UndefinedBehaviorSanitizer; in between, a 60-second
# fuzz run of the whole driver on console input and another on the catalog.
# Every stage runs even when an earlier one failed; the last lines say how
# long the whole took and count the tests of both builds and the fuzz runs
# ("N passed, N failed"). Exits non-zero when anything failed. JOBS=N limits
# the parallel build and test jobs (default: the number of processors).
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
start=$SECONDS
passed=0
failed=0
skipped=0

# Configures and builds the tree $1 with the CMake options that follow.
build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja "$@" && cmake --build "$dir" -j "$jobs"
}

# Runs the CTest suite of the tree $1 (with the environment settings that
# follow) and adds its counts from CTest's closing line; a suite that gives
# no count did not run and counts as one failure.
run_suite() {
  local dir=$1
  shift
  local log
  log=$(mktemp)
  env "$@" ctest --test-dir "$dir" --output-on-failure -j "$jobs" | tee "$log"
  local counts
  counts=$(grep -Eo '[0-9]+ tests failed out of [0-9]+' "$log" | tail -1)
  rm -f "$log"
  if [[ $counts =~ ^([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+)$ ]] && [ "${BASH_REMATCH[2]}" -gt 0 ]; then
    failed=$((failed + BASH_REMATCH[1]))
    passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
  else
    echo "the tests in $dir/ did not run"
    failed=$((failed + 1))
  fi
}

# A build that fails runs none of its tests and counts as one failure.
build_and_test() {
  local dir=$1 options=$2
  shift 2
  # shellcheck disable=SC2086 # the options are separate words
  if build "$dir" $options; then
    run_suite "$dir" "$@"
  else
    echo "the build in $dir/ failed"
    failed=$((failed + 1))
  fi
}

build_and_test build "-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVASKO_TESTS=ON"

# Bounded fuzz runs of the whole driver (clang's libFuzzer), one count each.
# Where clang or its fuzzer runtime is missing they are skipped with a
# notice, not failed.
probe=$(mktemp -d)
if command -v clang++ >/dev/null &&
  echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
  clang++ -x c++ -fsanitize=fuzzer,address,undefined -o "$probe/probe" - >/dev/null 2>&1; then
  mkdir -p build-fuzz
  for target in console catalog; do
    log=build-fuzz/run-$target.log
    if bash tests/fuzz/run_fuzzer.sh 60 "$target" >"$log" 2>&1; then
      echo "fuzzing the $target: 60 s without findings ($(grep -o 'Done [0-9]* runs' "$log" | tail -1))"
      passed=$((passed + 1))
    else
      tail -n 80 "$log"
      echo "fuzzing the $target found a failure; the input is in build-fuzz/artifacts/$target/"
      failed=$((failed + 1))
    fi
  done
else
  echo "fuzzing skipped: clang++ with libFuzzer is not available"
  skipped=$((skipped + 2))
fi
rm -rf "$probe"

build_and_test build-sanitize "-DCMAKE_BUILD_TYPE=Debug -DVASKO_SANITIZE=ON -DVASKO_TESTS=ON" \
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

elapsed=$((SECONDS - start))
echo "tests/run_all.sh took $((elapsed / 60)) min $((elapsed % 60)) s"
summary="$passed passed, $failed failed"
[ "$skipped" -gt 0 ] && summary+=", $skipped skipped"
echo "$summary"
[ "$failed" -eq 0 ]
