#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests that run against a server.
#
#   pg-cluster.sh start DIR   makes a cluster in DIR (which must not exist yet), starts it
#                             listening on a Unix socket inside DIR only, makes the role and
#                             database "tesmar" and prints the connection string for them
#   pg-cluster.sh stop DIR    stops the cluster and removes DIR
#   pg-cluster.sh fresh DIR   stops and removes a cluster left in DIR, then starts a new one
#   pg-cluster.sh restart DIR restarts the server at once, as after a crash (-m immediate)
#   pg-cluster.sh halt DIR    stops the server at once, keeping the cluster
#   pg-cluster.sh resume DIR  starts a halted server again
#
# As root the cluster belongs to an unprivileged user (the postgres account, else nobody),
# since the server refuses to run as root. No TCP port is opened, and the socket lets in only
# the cluster's owner (root reaches it anyway), so the trust authentication reaches no one else.
set -euo pipefail

pg_bin() {
  local found
  found=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
  [[ -n $found ]] || { echo "pg-cluster: PostgreSQL is not installed (package postgresql)" >&2; exit 1; }
  echo "$found"
}

as_owner() {
  if [[ $(id -u) -eq 0 ]]; then
    runuser -u "$owner" -- "$@"
  else
    "$@"
  fi
}

command=${1:-}
dir=${2:-}
[[ -n $command && -n $dir ]] || { echo "usage: $0 start|stop|fresh DIR" >&2; exit 2; }
bin=$(pg_bin)
owner=$(id -un)
if [[ $(id -u) -eq 0 ]]; then
  owner=postgres
  getent passwd postgres >/dev/null || owner=nobody
fi

if [[ $command == fresh ]]; then
  "$0" stop "$dir"
  command=start
fi

case $command in
start)
  [[ ! -e $dir ]] || { echo "pg-cluster: $dir exists already" >&2; exit 1; }
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  chown "$owner" "$dir" 2>/dev/null || true
  chmod 700 "$dir"
  as_owner "$bin/initdb" -D "$dir/data" -A trust -U tesmar -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 ||
    { cat "$dir/initdb.log" >&2; exit 1; }
  cat >>"$dir/data/postgresql.conf" <<EOF
listen_addresses = ''
unix_socket_directories = '$dir'
unix_socket_permissions = 0700
max_connections = 200
fsync = off
synchronous_commit = off
full_page_writes = off
EOF
  as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 start >/dev/null ||
    { cat "$dir/server.log" >&2; exit 1; }
  as_owner "$bin/createdb" -h "$dir" -U tesmar tesmar
  echo "host=$dir user=tesmar dbname=tesmar"
  ;;
restart | halt)
  # The throwaway cluster commits without waiting for its log (synchronous_commit off): what
  # was committed is written out first, so that the crash loses only what a real one would.
  as_owner "$bin/psql" -h "$dir" -U tesmar -d tesmar -qAt -c CHECKPOINT >/dev/null
  ;;&
restart)
  as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -m immediate -w -t 60 restart >/dev/null
  ;;
halt)
  as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null
  ;;
resume)
  as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 start >/dev/null
  ;;
stop)
  if [[ -d $dir/data ]]; then
    as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  ;;
*)
  echo "usage: $0 start|stop|fresh|restart|halt|resume DIR" >&2
  exit 2
  ;;
esac
