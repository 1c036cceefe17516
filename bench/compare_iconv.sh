#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Side by side in one run: `kvil --check` on a large generated test against `iconv` merely converting
# the same file, then `kvil --check` on 1 GB of random bytes.
#   bench/compare_iconv.sh [BUILD_DIR]    (default: build; needs BUILD_DIR/kvil and
#                                          BUILD_DIR/bench/gen_large_test)
# Targets: check CPU time (user + system, the median of 10 runs) <= iconv's; check peak RSS <= 4 x the
# file size; the random file ends with its error at once, with a small peak RSS.
set -euo pipefail

build=${1:-build}
kvil=$build/kvil
generator=$build/bench/gen_large_test
for program in "$kvil" "$generator"; do
  if [[ ! -x $program ]]; then
    echo "compare_iconv: $program is missing; build first (make build)" >&2
    exit 2
  fi
done
command -v iconv >/dev/null || { echo "compare_iconv: iconv is missing" >&2; exit 2; }

data=$build/bench-data
mkdir -p "$data"
large=$data/large.kvil
random=$data/random.bin
runs=10

# measure COMMAND...: runs it with its output discarded; sets cpu_ms (user + system), wall_ms,
# rss_kb and status.
if [[ -x /usr/bin/time ]]; then
  measure() {
    local report start end user system
    report=$(mktemp)
    start=$(date +%s%N)
    status=0
    /usr/bin/time -o "$report" -f '%U %S %M' "$@" >/dev/null 2>&1 || status=$?
    end=$(date +%s%N)
    wall_ms=$(( (end - start) / 1000000 ))
    read -r user system rss_kb < <(tail -n 1 "$report")
    cpu_ms=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%d", (u + s) * 1000 + 0.5 }')
    rm -f "$report"
  }
else
  # Without GNU time: poll the kernel's high-water mark of the process until it ends, and take the
  # CPU time of the subshell's children from `times`.
  measure() {
    local start end report
    report=$(mktemp)
    start=$(date +%s%N)
    (
      "$@" >/dev/null 2>&1 &
      pid=$!
      rss=0
      while kill -0 "$pid" 2>/dev/null; do
        hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
        if [[ -n $hwm ]] && (( hwm > rss )); then rss=$hwm; fi
        sleep 0.005
      done
      code=0
      wait "$pid" || code=$?
      echo "$rss $code" >"$report"
      times | tail -n 1 >>"$report"
    )
    end=$(date +%s%N)
    wall_ms=$(( (end - start) / 1000000 ))
    read -r rss_kb status < <(head -n 1 "$report")
    cpu_ms=$(tail -n 1 "$report" | awk '{
      t = 0
      for (i = 1; i <= 2; ++i) { split($i, p, "m"); sub("s", "", p[2]); t += p[1] * 60 + p[2] }
      printf "%d", t * 1000 + 0.5 }')
    rm -f "$report"
  }
fi

# median COMMAND...: the median CPU time of $runs runs and the highest peak RSS.
median() {
  local times=() sorted
  median_rss=0
  for ((run = 0; run < runs; ++run)); do
    measure "$@"
    times+=("$cpu_ms")
    if (( rss_kb > median_rss )); then median_rss=$rss_kb; fi
  done
  mapfile -t sorted < <(printf '%s\n' "${times[@]}" | sort -n)
  median_ms=$(( (sorted[runs / 2 - 1] + sorted[runs / 2]) / 2 ))
}

verdict() { if (( $1 )); then echo "met"; else echo "MISSED"; fi; }

echo "Generating the large test..."
"$generator" "$large"
size=$(stat -c %s "$large")
size_kb=$(( size / 1024 ))
echo "  $("$kvil" --check "$large")"
echo

median "$kvil" --check "$large"
check_ms=$median_ms check_rss=$median_rss check_status=$status
median iconv -f CP866 -t UTF-8 "$large"
iconv_ms=$median_ms iconv_rss=$median_rss

printf 'Large test: %d bytes (%d MB), median CPU time (user + system) of %d runs\n' \
  "$size" $(( size / 1000000 )) "$runs"
printf '  %-30s %10s %14s\n' "" "CPU (ms)" "peak RSS (KB)"
printf '  %-30s %10d %14d\n' "kvil --check" "$check_ms" "$check_rss"
printf '  %-30s %10d %14d\n' "iconv -f CP866 -t UTF-8" "$iconv_ms" "$iconv_rss"
printf '  check / iconv CPU:               %s\n' \
  "$(awk -v a="$check_ms" -v b="$iconv_ms" 'BEGIN { if (b > 0) printf "%.2f x", a / b; else print "-" }')"
printf '  check CPU <= iconv CPU:          %s (%d ms vs %d ms)\n' \
  "$(verdict $(( check_ms <= iconv_ms )))" "$check_ms" "$iconv_ms"
printf '  check peak RSS <= 4 x file size: %s (%d KB vs %d KB)\n' \
  "$(verdict $(( check_rss <= 4 * size_kb )))" "$check_rss" $(( 4 * size_kb ))
(( check_status == 0 )) || echo "  (kvil --check exited with $check_status)"
echo

if [[ ! -s $random ]] || (( $(stat -c %s "$random") != 1073741824 )); then
  echo "Writing 1 GB of random bytes..."
  head -c 1G /dev/urandom >"$random"
fi
measure "$kvil" --check "$random"
printf 'Random 1 GB file: kvil --check took %d ms, peak RSS %d KB, exit status %d\n' \
  "$wall_ms" "$rss_kb" "$status"
echo "  $("$kvil" --check "$random" || true)"
printf '  ends at once with small memory (< 1000 ms, < 65536 KB): %s\n' \
  "$(verdict $(( wall_ms < 1000 && rss_kb < 65536 )))"
