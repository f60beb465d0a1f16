#!/usr/bin/env bash
# Runs the README's build-and-start command in a copy of the source tree, on
# a machine where GoogleTest cannot be found and gfortran fails: the driver
# must build alone and start. The dialogue is the worked example of model
# problem E, replayed in batch; it must end with exit status 0 and a
# complete main.f.
set -euo pipefail
src=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The command is the first line of the first sh block after the heading.
command=$(awk '/^## Build and start the driver/ {found = 1; next}
               found && /^```sh/ {getline; print; exit}' "$src/README.md")
if [ -z "$command" ]; then
  echo "README.md: no build-and-start command found"
  exit 1
fi
echo "command: $command"

mkdir "$tmp/tree" "$tmp/tools"
tar -C "$src" --exclude='./build*' --exclude=./work --exclude=./.git -cf - . | tar -C "$tmp/tree" -xf -

# cmake as installed, except that GoogleTest is never found.
real_cmake=$(command -v cmake)
cat >"$tmp/tools/cmake" <<WRAPPER
#!/usr/bin/env bash
for argument in "\$@"; do
  if [ "\$argument" = "-S" ]; then exec "$real_cmake" "\$@" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON; fi
done
exec "$real_cmake" "\$@"
WRAPPER
cat >"$tmp/tools/gfortran" <<WRAPPER
#!/usr/bin/env bash
touch "$tmp/gfortran-was-run"
exit 1
WRAPPER
chmod +x "$tmp/tools/cmake" "$tmp/tools/gfortran"

mkdir -p "$tmp/tree/work"
cp "$src/examples/e-circle-meets-hyperbola.in" "$tmp/tree/work/vasko.in"
set +e
(cd "$tmp/tree" && printf '#\n' | PATH="$tmp/tools:$PATH" bash -c "$command" >"$tmp/console" 2>"$tmp/errors")
status=$?
set -e
if [ "$status" -ne 0 ]; then
  tail -n 30 "$tmp/console" "$tmp/errors"
  echo "the build-and-start command ended with status $status"
  exit 1
fi
if [ -e "$tmp/gfortran-was-run" ]; then
  echo "the build-and-start command ran gfortran"
  exit 1
fi
if ! tail -n 1 "$tmp/tree/work/main.f" | grep -q '^      end *$'; then
  echo "main.f is not complete"
  exit 1
fi
echo "the driver built alone and replayed the example to a complete main.f"
