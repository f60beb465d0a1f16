#!/usr/bin/env bash
# Times three large dialogues replayed from vasko.in after a single console
# "#" against `cat` copying the same bytes, and reports the driver's peak
# memory:
#   1d-nxgrid-100000  one-dimensional collocation, NXGRID = 100000
#   0d-neqn-99        zero-dimensional nonlinear system, NEQN = 99, with
#                     all 9,801 Jacobian entries answered
#   1dg-neqn-99       one-dimensional Galerkin nonlinear system, NEQN = 99,
#                     with all 39,204 Jacobian entries of pdes8z and the
#                     19,602 of gb8z at each of the two free ends answered
# The aim: driver time at most 3 x cat time, and peak memory at most
# 3 x (size of main.f + size of the catalog).
# Usage: bench/large_replay.sh [REPEATS]   (best of REPEATS timings, default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
repeats=${1:-5}
root=$PWD
build=$root/build-bench
mkdir -p "$build"

if [ ! -x /usr/bin/time ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq time
fi

# The project's catalog when there is one; otherwise one line per message.
catalog=$root/data/VASKO.SEQ
if [ ! -f "$catalog" ]; then
  catalog=$build/numbered.seq
  { for n in $(seq 1 999); do printf '%4d MSG %d\n' "$n" "$n"; done
    printf '1000 (last message, never shown)\n9999\n'; } >"$catalog"
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVASKO_TESTS=OFF \
  -DVASKO_CATALOG_SOURCE="$catalog" >"$build/configure.log"
cmake --build "$build" --target vasko >"$build/build.log"

# One answer per line, in the order the dialogue asks.
one_d_session() {
  local n=$1
  printf '%s\n' n 1 2 n 1.0 '' n "$n" 0.0
  awk -v n="$n" 'BEGIN { for (k = 2; k < n; k++) printf "%.9f\n", (k - 1) / (n - 1) }'
  # XGRID(NXGRID); steady, linear, one unknown u1, no integrals, no block;
  # F; not periodic; G at both ends; UPRINT, UXPRINT; NX, XA, XB; one table
  # of u1 with a title; no more output, no user block, no functions.
  printf '%s\n' 1.0 1 y 1 u1 0 0 n 'u1xx - u1' 0 u1 u1 '' '' 100 '' '' 1 1 'U1 ON THE GRID' 0 n n
}

zero_d_session() {
  local n=$1
  # No variant, no space dimensions, single precision, NPROB, no parameters,
  # no block offers, steady, nonlinear, NSTEPS, NEQN and the names.
  printf '%s\n' n 0 n 1.0 '' n 1 n 10 "$n"
  awk -v n="$n" 'BEGIN { for (i = 1; i <= n; i++) printf "u%d\n", i }'
  # Jacobian asked, no integrals, no coefficient block; the coefficients,
  # every Jacobian entry, the initial values.
  printf '%s\n' n 0 n
  awk -v n="$n" 'BEGIN {
    for (i = 1; i <= n; i++) printf "u%d**2 - %d.0*u%d + 1.0\n", i, i, (i % n) + 1
    for (i = 1; i <= n; i++) for (j = 1; j <= n; j++) {
      if (i == j) printf "2.0*u%d\n", i
      else if (j == (i % n) + 1) printf "-%d.0\n", i
      else printf "0.0\n"
    }
    for (i = 1; i <= n; i++) printf "0.%d\n", i
  }'
  # No restart, UPRINT left to default, no output, no user block.
  printf '%s\n' n
  awk -v n="$n" 'BEGIN { for (i = 1; i <= n; i++) print "" }'
  printf '%s\n' 0 n
}

one_d_galerkin_session() {
  local n=$1
  # No variant, one space dimension by the Galerkin method, single
  # precision, NPROB, no parameters, no block offers; three grid points,
  # IDEG, steady, nonlinear, NSTEPS; NEQN and the names.
  printf '%s\n' n 1 1 n '' '' n 3 0.0 '' 1.0 2 1 n '' "$n"
  awk -v n="$n" 'BEGIN { for (i = 1; i <= n; i++) printf "u%d\n", i }'
  # Not symmetric, Jacobian asked, no integrals, no point sources, no
  # coefficient block; F and A of every equation, every Jacobian entry
  # (F.U, F.Ux, A.U, A.Ux for each pair), the initial values, no restart,
  # both ends free.
  printf '%s\n' n n 0 0 n n
  awk -v n="$n" 'BEGIN {
    for (i = 1; i <= n; i++) printf "u%d**2 - %d.0\nu%dx\n", i, i, i
    for (i = 1; i <= n; i++) for (j = 1; j <= n; j++) {
      if (i == j) printf "2.0*u%d\n0.0\n0.0\n1.0\n", i
      else printf "0.0\n0.0\n0.0\n0.0\n"
    }
    for (i = 1; i <= n; i++) printf "0.%d\n", i
  }'
  printf '%s\n' n n n
  # GB and its Jacobian (GB.U, GB.Ux for each pair) at each free end.
  awk -v n="$n" 'BEGIN {
    for (e = 1; e <= 2; e++) {
      for (i = 1; i <= n; i++) printf "u%d - %d.0\n", i, e
      for (i = 1; i <= n; i++) for (j = 1; j <= n; j++) printf "%s\n0.0\n", i == j ? "1.0" : "0.0"
    }
  }'
  # UPRINT and APRINT kept; NX, XA, XB; one table of u1 with a title; no
  # more output, no user block, no functions.
  awk -v n="$n" 'BEGIN { for (i = 1; i <= 2 * n; i++) print "" }'
  printf '%s\n' 100 '' '' 1 1 'U1 ON THE GRID' 0 n n
}

# Wall time in seconds of "$2 $3", best of $repeats; "$1 $3" runs untimed
# before each, so that every timed run creates its outputs afresh.
best_time() {
  local prepare=$1 command=$2 dir=$3 best="" start end t
  for _ in $(seq 1 "$repeats"); do
    "$prepare" "$dir"
    start=$(date +%s%N)
    "$command" "$dir"
    end=$(date +%s%N)
    t=$((end - start))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  awk -v ns="$best" 'BEGIN { printf "%.4f", ns / 1e9 }'
}

# The console goes to /dev/null in the timed runs, like everything that cat
# does not copy; run_driver_console writes it to a file as well.
run_driver() { (cd "$1" && "$build/vasko" <console.in >/dev/null 2>console.err); }
run_driver_console() { (cd "$1" && "$build/vasko" <console.in >console.out 2>console.err); }
run_cat() { (cd "$1" && cat vasko.in main.f echo.out >copy.out); }
# The same with the console bytes, for the run that writes its console.
run_cat_console() { (cd "$1" && cat vasko.in main.f echo.out console.out >copy-console.out); }
remove_driver_outputs() { rm -f "$1/main.f" "$1/echo.out" "$1/console.out"; }
remove_copy() { rm -f "$1/copy.out"; }
remove_copy_console() { rm -f "$1/copy-console.out"; }

size() { stat -c %s "$1"; }

bench() {
  local name=$1 generator=$2 n=$3
  local dir=$build/large-replay/$name
  rm -rf "$dir"
  mkdir -p "$dir"
  "$generator" "$n" >"$dir/vasko.in"
  # One "#" hands every answer to the script; the blank lines after it only
  # answer "[RETURN]" pauses, which the script never does.
  { echo "#"; awk 'BEGIN { for (i = 0; i < 5000; i++) print "" }'; } >"$dir/console.in"

  run_driver_console "$dir" || { echo "$name: driver failed: $(cat "$dir/console.err")"; exit 1; }
  cmp -s <(sed 's/ *$//' "$dir/echo.out") <(sed 's/ *$//' "$dir/vasko.in") ||
    { echo "$name: echo.out does not replay vasko.in"; exit 1; }
  local driver_s console_s cat_s cat_console_s rss_kb
  driver_s=$(best_time remove_driver_outputs run_driver "$dir")
  console_s=$(best_time remove_driver_outputs run_driver_console "$dir")
  cat_s=$(best_time remove_copy run_cat "$dir")
  cat_console_s=$(best_time remove_copy_console run_cat_console "$dir")
  rss_kb=$( (cd "$dir" && /usr/bin/time -v "$build/vasko" <console.in >/dev/null 2>time.log) ;
    awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }' "$dir/time.log")
  local answers main_f echo_out script console cat_bytes catalog_bytes
  answers=$(wc -l <"$dir/echo.out")
  main_f=$(size "$dir/main.f")
  echo_out=$(size "$dir/echo.out")
  script=$(size "$dir/vasko.in")
  console=$(size "$dir/console.out")
  cat_bytes=$(size "$dir/copy.out")
  catalog_bytes=$(size "$catalog")
  awk -v name="$name" -v answers="$answers" -v d="$driver_s" -v dc="$console_s" -v c="$cat_s" -v cc="$cat_console_s" -v rss="$rss_kb" \
    -v mainf="$main_f" -v echo_out="$echo_out" -v script="$script" -v console="$console" \
    -v catb="$catalog_bytes" -v copied="$cat_bytes" 'BEGIN {
      limit = 3 * (mainf + catb) / 1024
      printf "%s: %d answers\n", name, answers
      printf "  vasko.in %d B, main.f %d B, echo.out %d B, console %d B, catalog %d B\n", script, mainf, echo_out, console, catb
      printf "  driver %.4f s, cat of %d B %.4f s, ratio %.2f (aim <= 3)\n", d, copied, c, d / c
      printf "  driver with its console written to a file %.4f s, cat with the console bytes %.4f s, ratio %.2f\n", dc, cc, dc / cc
      printf "  peak memory %d KiB, 3 x (main.f + catalog) = %d KiB (%s)\n", rss, limit, rss <= limit ? "within" : "OVER"
    }'
}

echo "catalog: $catalog"
bench 1d-nxgrid-100000 one_d_session 100000
bench 0d-neqn-99 zero_d_session 99
bench 1dg-neqn-99 one_d_galerkin_session 99
