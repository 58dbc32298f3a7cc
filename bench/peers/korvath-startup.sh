#!/bin/sh
# The game's cold start in the other engines' start-up protocol (see bench/README.md):
# a fresh data folder, --startup-report, and its frame's wall clock printed as
# BM_FIRSTFRAME_EPOCH_MS for the peers' harness. KORVATH names the executable.
set -e
folder=$(mktemp -d /tmp/korvath-peer-startup-XXXXXX)
trap 'rm -rf "$folder"' EXIT
"${KORVATH:?set KORVATH to the korvath executable}" --data-dir "$folder" --lang en --startup-report "$@" |
  sed -n 's/.*"first_frame_epoch_ms": \([0-9]*\).*/BM_FIRSTFRAME_EPOCH_MS \1/p'
