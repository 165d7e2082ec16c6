#!/usr/bin/env bash
# Takes the README's screenshots: runs the built test executable tesmar-testdrive (the program
# with its test driver, TESMAR_TEST_DRIVER) under Xvfb, walks a short day through it and
# saves PNGs of the main screens in docs/.
# Needs a build (scripts/build.sh) and xvfb-run. BUILD_DIR overrides the build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
for program in "$build/app/tesmar-testdrive" "$build/tools/tesmar-newdb"; do
    [[ -x $program ]] || { echo "missing $program: build first (scripts/build.sh)" >&2; exit 1; }
done
unset QT_QPA_PLATFORM
exec xvfb-run -a -s "-screen 0 1600x1200x24" \
    python3 "$root/scripts/screenshots.py" "$build/app/tesmar-testdrive" "$build/tools/tesmar-newdb" "$root/docs"
