#!/usr/bin/env bash
# Replays large dialogues from vasko.in after a single console "#" and sets
# the driver against `cat` copying the same bytes (vasko.in, main.f and
# echo.out into one file on the same disk), the two timed alternately in
# one run, and reports the driver's peak memory. Three session shapes:
#   1d-grid    one-dimensional collocation, NXGRID grid points
#   2dc-lines  two-dimensional collocation, NP1GRID and NP2GRID grid lines
#   2dg-mesh   two-dimensional Galerkin, NV0 vertices and NT0 triangles
# each at 100,000 and 1,000,000 answers, and once more at 5,000,000 for the
# memory alone. The goals, which the last lines check:
#   100,000 answers    driver within 1.5 x cat
#   1,000,000 answers  driver within 2 x cat, peak memory under 32 MB
#   5,000,000 answers  peak memory under 32 MB
#   time linear in the answers (per-answer time at 1,000,000 within 1.5 x
#   that at 100,000)
# Usage: bench/large_replay.sh [PAIRS]   (timed pairs per session, default 9)
set -euo pipefail
cd "$(dirname "$0")/.."
pairs=${1:-9}
root=$PWD
build=$root/build-bench
mkdir -p "$build"

catalog=$root/data/VASKO.SEQ
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVASKO_TESTS=OFF \
  -DVASKO_CATALOG_SOURCE="$catalog" >"$build/configure.log"
cmake --build "$build" --target vasko >"$build/build.log"

# ---- Sessions: one answer per line, in the order the dialogue asks ----------

# NXGRID = n: steady, linear, one unknown u1, F = u1xx - u1, G at both ends,
# output on 100 points, one table.
one_d_grid() {
  local answers=$1 n=$(($1 - 30))
  printf '%s\n' n 1 2 n 1.0 '' n "$n" 0.0
  awk -v n="$n" 'BEGIN { for (k = 2; k < n; k++) printf "%.9f\n", (k - 1) / (n - 1) }'
  printf '%s\n' 1.0 1 y 1 u1 0 0 n 'u1xx - u1' 0 u1 u1 '' '' 100 '' '' 1 1 'U1 ON THE GRID' 0 n n
}

# Poisson's equation on the unit square with NP1GRID = NP2GRID = n lines.
two_d_collocation_lines() {
  local n=$((($1 - 50) / 2))
  printf '%s\n' n 2 2 y '' '' n 0
  for _ in 1 2; do
    printf '%s\n' "$n" 0.0
    awk -v n="$n" 'BEGIN { for (k = 2; k < n; k++) printf "%.9f\n", (k - 1) / (n - 1) }'
    printf '%s\n' 1.0
  done
  printf '%s\n' 1 1 y 1 U 0 0 n 'Uxx + Uyy + 2*(X*(1-X) + Y*(1-Y))' 0 U U U U '' '' '' 10 10 '' '' '' '' 3 1 y '' '' y U 0 n n
}

# Torsion of a bar on a strip of 2 x (m+1) vertices cut into 2m triangles,
# every boundary side on arc -1.
two_d_galerkin_mesh() {
  local m=$((($1 - 60) / 12))
  printf '%s\n' n 2 1 n '' '' n 3 $((2 * (m + 1)))
  awk -v m="$m" 'BEGIN { for (i = 0; i <= m; i++) printf "%d.0\n0.0\n%d.0\n1.0\n", i, i }'
  printf '%s\n' $((2 * m))
  # Vertex 2i+1 at (i,0), 2i+2 at (i,1); triangles (2i+1,2i+3,2i+4) and
  # (2i+1,2i+4,2i+2), each with its arc number.
  awk -v m="$m" 'BEGIN { for (i = 0; i < m; i++) {
      a = 2 * i + 1; printf "%d\n%d\n%d\n-1\n%d\n%d\n%d\n-1\n", a, a + 2, a + 3, a, a + 3, a + 1 } }'
  printf '%s\n' n $((2 * m)) '' n '' 1 2 1 y 1 U y 1 '2*U' 0 n n 2 Ux Uy y -1 0 n n '' '' '' 10 10 '' '' '' '' 1 1 'STRESS FUNCTION U' 0 n n
}

# ---- Measurements -------------------------------------------------------------

# Nanoseconds of one run of a command in a folder.
time_ns() {
  local start end
  start=$(date +%s%N)
  "$@"
  end=$(date +%s%N)
  echo $((end - start))
}

run_driver() { (cd "$1" && rm -f main.f echo.out && "$build/vasko" <console.in >/dev/null 2>console.err); }
run_cat() { (cd "$1" && rm -f copy.out && cat vasko.in main.f echo.out >copy.out); }

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

peak_kib() {
  (cd "$1" && rm -f main.f echo.out && /usr/bin/time -f '%M' -o time.log "$build/vasko" <console.in >/dev/null 2>/dev/null)
  cat "$1/time.log"
}

if [ ! -x /usr/bin/time ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq time
fi

prepare() {
  local dir=$1 shape=$2 answers=$3
  rm -rf "$dir"
  mkdir -p "$dir"
  "$shape" "$answers" >"$dir/vasko.in"
  echo "#" >"$dir/console.in"
  (cd "$dir" && "$build/vasko" <console.in >/dev/null 2>console.err) ||
    { echo "$dir: the driver failed: $(cat "$dir/console.err")"; exit 1; }
  cmp -s <(sed 's/ *$//' "$dir/echo.out") <(sed 's/ *$//' "$dir/vasko.in") ||
    { echo "$dir: echo.out does not replay vasko.in"; exit 1; }
}

misses=()
declare -A per_answer

bench() {
  local shape=$1 name=$2 answers=$3
  local dir=$build/large-replay/$name-$answers
  prepare "$dir" "$shape" "$answers"
  local driver_times=() cat_times=()
  for _ in $(seq 1 "$pairs"); do
    driver_times+=("$(time_ns run_driver "$dir")")
    cat_times+=("$(time_ns run_cat "$dir")")
  done
  local d c kib lines bytes
  d=$(printf '%s\n' "${driver_times[@]}" | median)
  c=$(printf '%s\n' "${cat_times[@]}" | median)
  kib=$(peak_kib "$dir")
  lines=$(wc -l <"$dir/echo.out")
  bytes=$(stat -c %s "$dir/copy.out")
  per_answer[$name-$answers]=$(awk -v d="$d" -v n="$lines" 'BEGIN { printf "%.1f", d / n }')
  awk -v name="$name" -v n="$lines" -v d="$d" -v c="$c" -v kib="$kib" -v bytes="$bytes" 'BEGIN {
    printf "%-10s %9d answers  driver %8.4f s  cat of %10d B %8.4f s  ratio %5.2f  peak %7.1f MB\n",
      name, n, d / 1e9, bytes, c / 1e9, d / c, kib / 1024 }'
  local limit=1.5
  [ "$answers" -ge 1000000 ] && limit=2
  if awk -v d="$d" -v c="$c" -v l="$limit" 'BEGIN { exit !(d / c > l) }'; then
    misses+=("$name at $answers answers: driver over $limit x cat")
  fi
  if [ "$answers" -ge 1000000 ] && [ "$kib" -ge $((32 * 1024)) ]; then
    misses+=("$name at $answers answers: peak memory $kib KiB, not under 32 MB")
  fi
}

memory_only() {
  local shape=$1 name=$2 answers=$3
  local dir=$build/large-replay/$name-$answers
  prepare "$dir" "$shape" "$answers"
  local kib
  kib=$(peak_kib "$dir")
  printf '%-10s %9d answers  peak %7.1f MB\n' "$name" "$(wc -l <"$dir/echo.out")" "$(awk -v k="$kib" 'BEGIN { print k / 1024 }')"
  [ "$kib" -lt $((32 * 1024)) ] || misses+=("$name at $answers answers: peak memory $kib KiB, not under 32 MB")
  rm -rf "$dir"
}

echo "catalog: $catalog; median of $pairs alternate pairs"
for shape in one_d_grid:1d-grid two_d_collocation_lines:2dc-lines two_d_galerkin_mesh:2dg-mesh; do
  bench "${shape%%:*}" "${shape##*:}" 100000
  bench "${shape%%:*}" "${shape##*:}" 1000000
  rm -rf "$build/large-replay/${shape##*:}-1000000"
done
for shape in one_d_grid:1d-grid two_d_collocation_lines:2dc-lines two_d_galerkin_mesh:2dg-mesh; do
  memory_only "${shape%%:*}" "${shape##*:}" 5000000
done
for name in 1d-grid 2dc-lines 2dg-mesh; do
  small=${per_answer[$name-100000]}
  large=${per_answer[$name-1000000]}
  printf '%-10s %s ns per answer at 100,000, %s ns at 1,000,000\n' "$name" "$small" "$large"
  if awk -v s="$small" -v l="$large" 'BEGIN { exit !(l > 1.5 * s) }'; then
    misses+=("$name: time per answer grows with the session ($small ns, then $large ns)")
  fi
done
if [ ${#misses[@]} -eq 0 ]; then
  echo "every figure within its goal"
else
  printf 'MISSED: %s\n' "${misses[@]}"
fi
