#!/usr/bin/env bash
# Runs every fuzz target of build-sanitize (scripts/build-sanitize.sh) for SECONDS each (default
# 60) on top of its seed corpus in fuzz/corpus/. A crash, an input taking longer than the timeout,
# a leak or a sanitizer report fails the run; the input is printed and kept in
# build-sanitize/fuzz-findings/.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/sanitizer-env.sh

seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_template fuzz_formula fuzz_number fuzz_options fuzz_png)

# The longest input each target tries: a template is a few kilobytes, the PNG writer's rows up
# to a hundred, the rest are short.
declare -A max_len=([fuzz_template]=16384 [fuzz_formula]=2048 [fuzz_number]=256 [fuzz_options]=1024
                   [fuzz_png]=100000)

findings="build-sanitize/fuzz-findings"
mkdir -p "$findings"
failed=()
for target in "${targets[@]}"; do
  binary="build-sanitize/fuzz/$target"
  if [ ! -x "$binary" ]; then
    echo "fuzz: $binary is missing; run scripts/build-sanitize.sh" >&2
    exit 2
  fi
  # New inputs go to a scratch corpus; the seeds in the tree are only read.
  work="build-sanitize/fuzz-corpus/$target"
  mkdir -p "$work"
  dict=()
  [ -f "fuzz/$target.dict" ] && dict=(-dict="fuzz/$target.dict")
  echo "== $target: ${seconds}s"
  log="$findings/$target.log"
  rm -f "$findings/$target-"*
  "$binary" "$work" "fuzz/corpus/$target" "${dict[@]}" \
    -max_total_time="$seconds" -timeout=5 -rss_limit_mb=3072 -max_len="${max_len[$target]}" \
    -print_final_stats=1 -artifact_prefix="$findings/$target-" >"$log" 2>&1
  status=$?
  grep -E "^stat::number_of_executed_units|^Done " "$log" || true
  if [ $status -ne 0 ]; then
    failed+=("$target")
    echo "!! $target failed (exit $status); its report:" >&2
    # From the first line of the report on; the fuzzer's progress lines before it say nothing.
    report=$(sed -n '/ERROR\|runtime error\|fuzz property broken\|ALARM\|deadly signal/,$p' "$log")
    if [ -n "$report" ]; then echo "$report" | head -150 >&2; else tail -60 "$log" >&2; fi
    for artifact in "$findings/$target-"*; do
      [ -f "$artifact" ] || continue
      echo "-- the input ($artifact), byte by byte:" >&2
      head -c 4096 "$artifact" | od -An -c >&2
    done
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: every target survived ${seconds}s"
