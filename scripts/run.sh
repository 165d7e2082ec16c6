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
exec "$home/tesmar" "$@"
