#!/bin/sh
# Runs a command that must fail with exactly one line on stderr matching a pattern.
# Usage: expect_failure.sh PATTERN COMMAND...
pattern="$1"
shift
err=$("$@" 2>&1 >/dev/null) && { echo "expected a failure, got success"; exit 1; }
lines=$(printf '%s\n' "$err" | grep -c .)
[ "$lines" -eq 1 ] || { echo "expected one line, got $lines:"; printf '%s\n' "$err"; exit 1; }
printf '%s\n' "$err" | grep -q -- "$pattern" || { echo "no match for $pattern in: $err"; exit 1; }
echo "ok: $err"
