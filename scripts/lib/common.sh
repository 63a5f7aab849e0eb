# Shared by the scripts: packages, the build, and the private PostgreSQL test cluster.
# shellcheck shell=bash

VANTREL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# The build tree is configured with its tests and benchmarks whichever command builds in it,
# so their libraries are needed to configure it; what only running the tests needs is apart.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config ccache lld
                qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6sql6-sqlite libqt6sql6-psql libgl-dev libxcb1-dev
                libsqlite3-dev libpq-dev libsodium-dev libzip-dev fonts-liberation fonts-noto-core
                libgtest-dev libgmock-dev libbenchmark-dev)
TEST_PACKAGES=(postgresql-15 postgresql-client-15 hledger xvfb openbox xdotool poppler-utils exfat-fuse exfatprogs bindfs fusefat dosfstools)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs whichever of the named Debian packages are missing.
install_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Configures $VANTREL_BUILD (default build/ in the checkout) and builds the targets named, or
# everything when none is. scripts/run and scripts/test configure the one tree alike (the
# same build type, tests and benchmarks on), so that each builds on what the other built:
# scripts/run builds the program's targets only, scripts/test the rest.
# CI builds a tree it throws away: the same optimisation without debug information, which
# takes about a third of the compile time.
build_tree() {
  local werror=OFF type=${VANTREL_BUILD_TYPE:-RelWithDebInfo} flavour=()
  if [ -n "${CI:-}" ]; then
    werror=ON
    [ -z "${VANTREL_BUILD_TYPE:-}" ] && { type=Release; flavour=(-DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"); }
  fi
  VANTREL_BUILD=${VANTREL_BUILD:-$VANTREL_ROOT/build}
  cmake -S "$VANTREL_ROOT" -B "$VANTREL_BUILD" -G Ninja \
        -DCMAKE_BUILD_TYPE="$type" "${flavour[@]}" -DVANTREL_WERROR=$werror \
        -DVANTREL_BUILD_TESTS=ON -DVANTREL_BUILD_BENCH=ON
  if [ $# -gt 0 ]; then
    cmake --build "$VANTREL_BUILD" --target "$@"
  else
    cmake --build "$VANTREL_BUILD"
  fi
}

# Starts a private PostgreSQL 15 cluster in a temporary folder, owned by an unprivileged
# user, listening on loopback at a free port and on a socket in that folder. Exports
# VANTREL_TEST_PG (host:port) and VANTREL_TEST_PGUSER, and creates the template database every test
# database is copied from. Fails loudly when it cannot.
PG_BIN=/usr/lib/postgresql/15/bin
PG_DIR=""
start_test_cluster() {
  PG_DIR=$(mktemp -d /tmp/vantrel-pg.XXXXXX)
  local owner
  owner=$(id -un)
  local run=()
  if [ "$(id -u)" -eq 0 ]; then
    owner=postgres
    id postgres >/dev/null 2>&1 || { echo "FATAL: no 'postgres' user to run the test cluster" >&2; return 1; }
    chown "$owner" "$PG_DIR"
    run=(runuser -u postgres --)
  fi
  chmod 700 "$PG_DIR"
  "${run[@]}" "$PG_BIN/initdb" -D "$PG_DIR/data" -U vantrel -A trust --no-sync -E UTF8 --locale=C.UTF-8 >"$PG_DIR/initdb.log" 2>&1 \
    || { cat "$PG_DIR/initdb.log" >&2; echo "FATAL: initdb failed" >&2; return 1; }
  local port attempt
  for attempt in 1 2 3 4 5 6 7 8 9 10; do
    port=$(( 20000 + RANDOM % 40000 ))
    if "${run[@]}" "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -l "$PG_DIR/server.log" -w -t 60 start \
         -o "-c listen_addresses=127.0.0.1 -p $port -k $PG_DIR -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300" \
         >/dev/null 2>&1; then
      # The test programs drop their databases as they go; the cluster is removed after the run
      # (stop_test_cluster).
      export VANTREL_TEST_PG="127.0.0.1:$port" VANTREL_TEST_PGUSER=vantrel
      "${run[@]}" "$PG_BIN/psql" -h "$PG_DIR" -p "$port" -U vantrel -d postgres -q -v ON_ERROR_STOP=1 \
        -c "CREATE DATABASE vantrel_template" >/dev/null \
        && "${run[@]}" "$PG_BIN/psql" -h "$PG_DIR" -p "$port" -U vantrel -d vantrel_template -q -v ON_ERROR_STOP=1 \
             -c "CREATE EXTENSION citext" >/dev/null \
        || { echo "FATAL: the test cluster's template database could not be made" >&2; return 1; }
      PG_RUN=("${run[@]}")
      echo "PostgreSQL test cluster on 127.0.0.1:$port"
      return 0
    fi
  done
  cat "$PG_DIR/server.log" >&2 2>/dev/null
  echo "FATAL: the PostgreSQL test cluster did not start" >&2
  return 1
}

stop_test_cluster() {
  [ -n "$PG_DIR" ] || return 0
  if [ -f "$PG_DIR/data/postmaster.pid" ]; then
    "${PG_RUN[@]}" "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$PG_DIR"
  PG_DIR=""
}
