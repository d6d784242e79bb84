#!/bin/sh
# The Wine of the Windows game's end-to-end tests, once for a whole test run:
#   wine_prefix.sh start WINE WINESERVER PREFIX STATUS
#     makes a fresh prefix, starts a wineserver that stays up until stop (so
#     that no test waits for Wine to start its services, and the tests that
#     run side by side share one server), and writes "ready" to STATUS; where
#     Wine cannot run at all, STATUS says why, this ends with status 77 (the
#     test list shows it skipped) and the tests skip. A Wine that starts but
#     does not finish in time fails here, loudly.
#   wine_prefix.sh stop WINESERVER PREFIX
#     ends that wineserver and everything it runs.
set -u

case "$1" in
start)
  wine=$2 server=$3 prefix=$4 status=$5
  rm -f "$status"
  if [ -z "$wine" ] || [ ! -x "$wine" ] || [ -z "$server" ] || [ ! -x "$server" ]; then
    echo "Wine is not installed (neither wine64 nor wine was found when the tests were configured)" >"$status"
    cat "$status"
    exit 77
  fi
  export WINEPREFIX="$prefix" WINEDEBUG=-all
  if [ -d "$prefix" ]; then "$server" -k >/dev/null 2>&1; fi
  rm -rf "$prefix" "$prefix.log"
  mkdir -p "$prefix"
  # The server leaves the foreground at once; its standard streams must not
  # keep the test's open. Should stop never come (a run broken off), it
  # ends two minutes after the last game.
  if ! "$server" -p120 </dev/null >"$prefix.log" 2>&1; then
    echo "Wine cannot start here: $server failed; see $prefix.log" >"$status"
    cat "$status"
    exit 77
  fi
  timeout 240 "$wine" wineboot -i </dev/null >>"$prefix.log" 2>&1
  result=$?
  if [ "$result" -eq 124 ]; then
    echo "Wine did not prepare its prefix $prefix within 240 seconds; see $prefix.log" >&2
    exit 1
  fi
  if [ "$result" -ne 0 ]; then
    echo "Wine cannot start here: wineboot ended with status $result; see $prefix.log" >"$status"
    cat "$status"
    exit 77
  fi
  echo ready >"$status"
  echo "Wine prefix ready: $prefix"
  ;;
stop)
  server=$2 prefix=$3
  if [ -n "$server" ] && [ -x "$server" ] && [ -d "$prefix" ]; then
    WINEPREFIX="$prefix" "$server" -k >/dev/null 2>&1
  fi
  exit 0
  ;;
*)
  echo "usage: wine_prefix.sh start WINE WINESERVER PREFIX STATUS | stop WINESERVER PREFIX" >&2
  exit 2
  ;;
esac
