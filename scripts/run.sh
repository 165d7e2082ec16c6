#!/usr/bin/env bash
# Installs what is missing, builds, installs the program into its folder (TESMAR_HOME,
# by default ~/QuorvelTesmar), makes a new hotel database there if there is none, and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
home=${TESMAR_HOME:-$HOME/QuorvelTesmar}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cmake --install "${BUILD_DIR:-$root/build}" --prefix "$home" >/dev/null
if [ ! -f "$home/Database/Tesmar.mdb" ]; then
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
