#!/usr/bin/env bash
# Fails when a test binary lists a case that is named by its index or whose parameter prints as
# raw bytes or an address: a failing line in CI should say which case broke.
# Usage: readable_names.sh test-binary...
set -euo pipefail
status=0
for binary in "$@"; do
  listing="$("$binary" --gtest_list_tests)"
  bad="$(grep -E '^  [^ ]+/[0-9]+( |$)|byte object|0x[0-9a-f]{6,}' <<<"$listing" || true)"
  if [ -n "$bad" ]; then
    echo "$(basename "$binary"): cases without a readable name or printer:"
    echo "$bad"
    status=1
  fi
done
exit $status
