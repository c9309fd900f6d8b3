#!/usr/bin/env bash
# Runs a program on a display of its own, as a desktop shows corvane: an X server (Xvfb, at the
# first free display number, 1600 x 1000) with openbox managing its windows, the program drawn by
# Qt's X platform. Both are ended when the program ends; its status is the status of this script.
# Needs Xvfb, openbox and xprop (scripts/install-deps.sh installs them). Where one is missing, or
# no X server with openbox can be started, the program is not run and the status is 77, which
# ctest shows as a skipped test, with the reason on the standard error.
# Usage: openbox-run.sh <program> [arguments...]
set -u
for p in Xvfb openbox xprop; do
  if ! command -v "$p" >/dev/null; then
    echo "openbox-run: SKIPPED: $p is not installed (scripts/install-deps.sh installs it)" >&2
    exit 77
  fi
done
work="$(mktemp -d "${TMPDIR:-/tmp}/corvane-openbox-XXXXXX")"
server=""
manager=""
ends() {
  [ -n "$manager" ] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap ends EXIT

# The server picks a free display number and writes it to the pipe once it takes clients; openbox
# names itself on the root window once it manages the screen. A server that loses a display number
# to another started at the same moment is started again, three times at most.
mkfifo "$work/display"
started=0
for _ in 1 2 3; do
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  server=$!
  if ! read -r -t 30 number <"$work/display"; then
    kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    server=""
    continue
  fi
  export DISPLAY=":$number"
  # openbox with its default configuration, its settings and caches kept in the work folder.
  HOME="$work" XDG_CONFIG_HOME="$work" XDG_CACHE_HOME="$work" openbox >"$work/openbox.log" 2>&1 &
  manager=$!
  for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    kill -0 "$manager" 2>/dev/null || break
    sleep 0.05
  done
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
    started=1
    break
  fi
  kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
  kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  manager=""
  server=""
done
if [ "$started" -ne 1 ]; then
  echo "openbox-run: SKIPPED: no X server with openbox could be started:" >&2
  cat "$work/xvfb.log" "$work/openbox.log" >&2 2>/dev/null
  exit 77
fi
QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" "$@"
