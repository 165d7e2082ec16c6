#!/usr/bin/env bash
# Installs what is missing, builds the program as a Release build in a folder of its own,
# installs it stripped into its folder (TESMAR_HOME, by default ~/QuorvelTesmar), makes a new
# hotel database there if there is none, and starts it. The test executables are not built
# or installed here; scripts/build.sh and scripts/test.sh are for them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
home=${TESMAR_HOME:-$HOME/QuorvelTesmar}
build=${RELEASE_BUILD_DIR:-$root/build-release}
"$root/scripts/install-deps.sh"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")} CCACHE_NOHASHDIR=1
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)" --target tesmar tesmar-newdb
cmake --install "$build" --prefix "$home" --strip >/dev/null
# A desk whose Tesmar.ini names a database server uses the hotel there: it is made once, for
# every desk, with tesmar-newdb (see the README), not by each desk's start.
if [ ! -f "$home/Database/Tesmar.mdb" ] && ! grep -qs '^Server *=' "$home/Tesmar.ini"; then
  echo "No hotel database in $home yet: choose the first administrator's user name and password."
  "$home/tesmar-newdb" "$home"
fi
# A menu entry for this user that starts the installed program.
apps="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
if mkdir -p "$apps" 2>/dev/null; then
  sed "s|^Exec=.*|Exec=$home/tesmar|; s|^Icon=.*|Icon=$home/share/icons/hicolor/256x256/apps/tesmar.png|" \
    "$home/share/applications/tesmar.desktop" > "$apps/tesmar.desktop" || true
fi
exec "$home/tesmar" "$@"
