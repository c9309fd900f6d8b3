#!/usr/bin/env bash
# Runs a command that must end with a given exit status and print a given text: how the runner's
# own failures are checked. Usage: expect-run.sh <exit status> <text> <command> [<argument>...]
set -uo pipefail
want="${1:?exit status}"
text="${2:?text}"
shift 2
out="$(CORVANE_E2E_KEEP=0 "$@" 2>&1)"
got=$?
printf '%s\n' "$out"
if [ "$got" -eq 77 ]; then
  exit 77  # the script needs what this build lacks: skipped, and said why above
fi
if [ "$got" -ne "$want" ]; then
  echo "expect-run: exit status $got, not $want" >&2
  exit 1
fi
if ! grep -qF -- "$text" <<<"$out"; then
  echo "expect-run: the output does not hold: $text" >&2
  exit 1
fi
echo "expect-run: exit status $got with the expected text"
