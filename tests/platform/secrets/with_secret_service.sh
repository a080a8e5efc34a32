#!/bin/sh
# Runs a command inside a private D-Bus session with an unlocked gnome-keyring (Secret Service),
# in a temporary home that is removed afterwards.
set -eu
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY
dbus-run-session -- sh -c '
    printf "%s" keyring-password | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    SV_LIVE_SECRET_SERVICE=1 exec "$@"' sh "$@"
