#!/usr/bin/env bash
# A benchmark with its own reporter still obeys Google Benchmark's output flags: the JSON it is
# asked for on stdout is JSON, and --benchmark_out writes its file.
# Usage: keeps_output_flags.sh benchmark-binary filter work-dir
set -euo pipefail
binary="$1" filter="$2" work="$3"
rm -rf "$work" && mkdir -p "$work"
"$binary" --benchmark_filter="$filter" --benchmark_format=json \
  --benchmark_out="$work/out.json" >"$work/stdout.json" 2>"$work/stderr.txt"
status=0
if ! head -c 1 "$work/stdout.json" | grep -q '{' || ! grep -q '"benchmarks"' "$work/stdout.json"; then
  echo "stdout is not the JSON report asked for:"
  head -5 "$work/stdout.json"
  status=1
fi
if ! grep -q '"benchmarks"' "$work/out.json" 2>/dev/null; then
  echo "--benchmark_out wrote no JSON report"
  status=1
fi
exit $status
