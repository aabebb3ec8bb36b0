#!/bin/sh
# run-in-temp-home.sh COMMAND [ARG...]: runs the command with HOME, XDG_CONFIG_HOME,
# XDG_DATA_HOME and XDG_RUNTIME_DIR in a fresh temporary folder, removed when it ends; exits
# with the command's status. For tests whose program has no test main that does the same.
home=$(mktemp -d "${TMPDIR:-/tmp}/plovar-home-XXXXXX") || exit 1
trap 'rm -rf "$home"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
mkdir -p "$home/config" "$home/data" "$home/run" && chmod 700 "$home/run" || exit 1
HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/run "$@"
