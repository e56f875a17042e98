#!/bin/sh
# Runs the command given under a virtual X server of its own and returns its exit status.
#
# The server picks a free display number itself (-displayfd), so any number of tests can start one at
# the same moment; xvfb-run -a looks for a free number first and starts the server after, and two of
# them started together can pick the same number and fail.
set -u
dir=$(mktemp -d "${TMPDIR:-/tmp}/towerhold-display-XXXXXX") || exit 1
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/server.log" &
server=$!
tries=0
until [ -s "$dir/display" ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 1500 ] || ! kill -0 "$server" 2>/dev/null; then
    echo "own-display: the virtual X server did not start:" >&2
    cat "$dir/server.log" >&2
    kill "$server" 2>/dev/null
    rm -rf "$dir"
    exit 1
  fi
  sleep 0.02
done
DISPLAY=":$(cat "$dir/display")" "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$dir"
exit "$status"
