#!/usr/bin/env python3
"""Runs two builds of the driver on the same sessions and compares, byte for
byte, what each run leaves behind: the console, standard error, the exit
status, main.f and echo.out. For a change that must not alter any output.

Sessions:
  examples/*.in              replayed in batch: the script as vasko.in, the
                             console "#" and blank lines for the pauses
  tests/fuzz/corpus/*        the console; whatever follows a line
                             "%%vasko.in" becomes vasko.in
  tests/fuzz/catalog_corpus/* the catalog; whatever follows a line
                             "%%console" is the console (without one, the
                             fuzz target's fixed session)
  SESSION_FOLDER ...         folders holding a file "console" and, if the
                             session has them, "vasko.in" and "catalog"
Every session runs in a fresh working directory; a session without a
catalog of its own uses data/VASKO.SEQ.

Usage: tests/tools/compare_sessions.py OLD_VASKO NEW_VASKO [SESSION_FOLDER ...]
Exit status 0 when every session gives the same bytes, 1 otherwise.
"""

import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCRIPT_SEPARATOR = b"\n%%vasko.in\n"
CONSOLE_SEPARATOR = b"\n%%console\n"
# The console the catalog fuzz target answers with when an input has none.
DEFAULT_CATALOG_CONSOLE = (
    b"y\n1\n\n0\nn\n1.0\n\nn\n1\nn\n1.0\n1\nu1\nn\n0\nn\n1.0\n1.0\n1.0\nn\n1.0\n0\nn\n\n\n\n\n")
BATCH_CONSOLE = b"#\n" + b"\n" * 400
TIMEOUT_SECONDS = 300


def split_once(data, separator):
    """The text up to the separator (its leading newline kept) and after it."""
    cut = data.find(separator)
    if cut < 0:
        return data, None
    return data[:cut + 1], data[cut + len(separator):]


def sessions():
    """(source, name, console, script or None, catalog or None) for every session."""
    for path in sorted((ROOT / "examples").glob("*.in")):
        yield "examples", path.name, BATCH_CONSOLE, path.read_bytes(), None
    for path in sorted((ROOT / "tests/fuzz/corpus").iterdir()):
        console, script = split_once(path.read_bytes(), SCRIPT_SEPARATOR)
        yield "fuzz corpus", path.name, console, script, None
    for path in sorted((ROOT / "tests/fuzz/catalog_corpus").iterdir()):
        catalog, console = split_once(path.read_bytes(), CONSOLE_SEPARATOR)
        console, script = split_once(console or DEFAULT_CATALOG_CONSOLE, SCRIPT_SEPARATOR)
        yield "catalog corpus", path.name, console, script, catalog
    for folder in sys.argv[3:]:
        for path in sorted(pathlib.Path(folder).iterdir()):
            if not (path / "console").is_file():
                continue
            script = path / "vasko.in"
            catalog = path / "catalog"
            yield (folder, path.name, (path / "console").read_bytes(),
                   script.read_bytes() if script.is_file() else None,
                   catalog.read_bytes() if catalog.is_file() else None)


class Driver:
    """A copy of one build in a folder of its own, with the catalog beside it."""

    def __init__(self, binary, home):
        self.bin = home / "bin"
        self.work = home / "work"
        (self.bin / "VASKO.ITL").mkdir(parents=True)
        shutil.copy2(binary, self.bin / "vasko")

    def run(self, console, script, catalog):
        (self.bin / "VASKO.ITL" / "VASKO.SEQ").write_bytes(catalog)
        shutil.rmtree(self.work, ignore_errors=True)
        self.work.mkdir()
        if script is not None:
            (self.work / "vasko.in").write_bytes(script)
        try:
            done = subprocess.run([str(self.bin / "vasko")], input=console, capture_output=True,
                                  cwd=self.work, timeout=TIMEOUT_SECONDS, check=False)
            status, stdout, stderr = done.returncode, done.stdout, done.stderr
        except subprocess.TimeoutExpired:
            status, stdout, stderr = "timed out", b"", b""
        # Reports that name the catalog name the copy's own folder.
        stderr = stderr.replace(str(self.bin).encode(), b"<bin>")
        outputs = {"exit status": str(status).encode(), "console": stdout, "standard error": stderr}
        for name in ("main.f", "echo.out"):
            path = self.work / name
            outputs[name] = path.read_bytes() if path.is_file() else b"<absent>"
        return outputs


def first_difference(old, new):
    """Line number and the two lines where two outputs part."""
    old_lines, new_lines = old.split(b"\n"), new.split(b"\n")
    for number, (a, b) in enumerate(zip(old_lines, new_lines), start=1):
        if a != b:
            return f"line {number}: {a[:100]!r} against {b[:100]!r}"
    return f"{len(old_lines)} lines against {len(new_lines)}"


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    project_catalog = (ROOT / "data" / "VASKO.SEQ").read_bytes()
    counts, differing = {}, []
    with tempfile.TemporaryDirectory(prefix="vasko-compare-") as temp:
        old = Driver(sys.argv[1], pathlib.Path(temp) / "old")
        new = Driver(sys.argv[2], pathlib.Path(temp) / "new")
        for source, name, console, script, catalog in sessions():
            catalog = project_catalog if catalog is None else catalog
            before = old.run(console, script, catalog)
            after = new.run(console, script, catalog)
            counts[source] = counts.get(source, 0) + 1
            for output, text in before.items():
                if after[output] != text:
                    differing.append(f"{source}/{name}: {output} differs, "
                                     f"{first_difference(text, after[output])}")
    for source, count in counts.items():
        print(f"{count:5} sessions from {source}")
    for line in differing:
        print(line)
    print(f"{sum(counts.values())} sessions, {len(differing)} differing outputs")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
