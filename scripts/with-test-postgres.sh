#!/usr/bin/env bash
# Runs COMMAND with a throw-away PostgreSQL cluster of its own: made in a temporary folder by the
# postgres account, listening on the loopback address only, with a throw-away role (allowed to
# create databases, nothing more) and database. COMMAND finds it in the environment:
#   VORLAN_TEST_PG_URL       postgresql://ROLE@127.0.0.1:PORT/DATABASE
#   PGPASSWORD               the role's password, as libpq reads it
#   VORLAN_TEST_PG_CONTROL   "$VORLAN_TEST_PG_CONTROL stop|start" stops or starts the cluster
#                            (for the test of a server that goes away)
#   VORLAN_TEST_PG_REQUIRED  1: a test that finds no server fails instead of skipping
# VORLAN_TEST_PG_DURABLE=1 keeps the server's flushing to disk (off otherwise, for speed).
# The cluster is stopped and removed when COMMAND ends. When no cluster can be started, COMMAND
# runs without a server and its PostgreSQL tests skip, saying why; with CI=true that fails the run.
#   scripts/with-test-postgres.sh COMMAND [ARGS...]
set -euo pipefail
command=("$@")

unavailable() {
  if [ "${CI:-}" = "true" ]; then
    echo "with-test-postgres: $1; CI needs the PostgreSQL test server" >&2
    exit 1
  fi
  echo "with-test-postgres: $1; the PostgreSQL tests are skipped" >&2
  unset VORLAN_TEST_PG_URL VORLAN_TEST_PG_CONTROL VORLAN_TEST_PG_REQUIRED
  "${command[@]}"
  exit $?
}

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
[ -n "$bin" ] && [ -x "$bin/initdb" ] || unavailable "no PostgreSQL server is installed (package postgresql)"
id postgres >/dev/null 2>&1 || unavailable "there is no postgres account"
if [ "$(id -u)" = 0 ]; then
  as_postgres=(runuser -u postgres --)
elif [ "$(id -un)" = postgres ]; then
  as_postgres=()
else
  unavailable "starting a cluster needs root or the postgres account"
fi

dir=$(mktemp -d /tmp/vorlan-pg.XXXXXX)
chmod 755 "$dir"
chown postgres: "$dir" 2>/dev/null || true
data="$dir/data"
log="$dir/server.log"
# A port no other cluster on this machine is likely to use; another one is tried if it is taken.
port=$((20000 + RANDOM % 20000))
role="vorlan_test"
database="vorlan_test"
password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')

stop_cluster() {
  "${as_postgres[@]}" "$bin/pg_ctl" -D "$data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap stop_cluster EXIT

printf '%s\n' "$password" >"$dir/password"
chown postgres: "$dir/password" 2>/dev/null || true
"${as_postgres[@]}" "$bin/initdb" -D "$data" --auth-local=peer --auth-host=scram-sha-256 \
  --username=postgres -E UTF8 --no-locale >"$dir/initdb.log" 2>&1 ||
  { cat "$dir/initdb.log" >&2; unavailable "initdb failed"; }
cat >>"$data/postgresql.conf" <<CONF
listen_addresses = '127.0.0.1'
unix_socket_directories = '$dir'
max_connections = 60
CONF
# A throw-away cluster need not survive a crash; VORLAN_TEST_PG_DURABLE=1 keeps a server's usual
# flushing to disk, for timings that compare with a real one.
if [ "${VORLAN_TEST_PG_DURABLE:-0}" != 1 ]; then
  printf '%s\n' "fsync = off" "synchronous_commit = off" "full_page_writes = off" >>"$data/postgresql.conf"
fi

started=0
for attempt in 1 2 3; do
  sed -i "/^port = /d" "$data/postgresql.conf"
  echo "port = $port" >>"$data/postgresql.conf"
  if "${as_postgres[@]}" "$bin/pg_ctl" -D "$data" -l "$log" -w -t 30 start >/dev/null 2>&1; then
    started=1
    break
  fi
  port=$((20000 + RANDOM % 20000))
done
[ "$started" = 1 ] || { tail -20 "$log" >&2 || true; unavailable "the test cluster did not start"; }

"${as_postgres[@]}" "$bin/psql" -h "$dir" -p "$port" -U postgres -d postgres -v ON_ERROR_STOP=1 -q \
  -c "CREATE ROLE $role LOGIN CREATEDB PASSWORD '$password'" \
  -c "CREATE DATABASE $database OWNER $role" >/dev/null

cat >"$dir/control.sh" <<CTL
#!/usr/bin/env bash
# stop | start the throw-away test cluster
case "\$1" in
  stop) exec ${as_postgres[*]} "$bin/pg_ctl" -D "$data" -m fast -w stop ;;
  start) exec ${as_postgres[*]} "$bin/pg_ctl" -D "$data" -l "$log" -w -t 30 start ;;
  *) echo "usage: \$0 stop|start" >&2; exit 2 ;;
esac
CTL
chmod 755 "$dir/control.sh"

export VORLAN_TEST_PG_URL="postgresql://$role@127.0.0.1:$port/$database"
export PGPASSWORD="$password"
export VORLAN_TEST_PG_CONTROL="$dir/control.sh"
export VORLAN_TEST_PG_REQUIRED=1
echo "with-test-postgres: test cluster at $VORLAN_TEST_PG_URL"
set +e
"${command[@]}"
status=$?
set -e
exit $status
