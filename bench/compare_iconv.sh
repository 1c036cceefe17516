#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Side by side in one run: `kvil --check` on a large generated test in cp866, and on the same test
# in cp1251 and in UTF-8, against `iconv` merely converting the cp866 file; then `kvil --check` on
# 1 GB of random bytes.
#   bench/compare_iconv.sh [BUILD_DIR]    (default: build; needs BUILD_DIR/kvil and
#                                          BUILD_DIR/bench/gen_large_test)
# Targets: check CPU time (user + system, the median of 10 runs) <= 0.5 x iconv's on the cp866 and
# cp1251 files, <= 0.7 x on the UTF-8 file (which is larger); check peak RSS < 32 MB on each and on
# the test four times as large; the random file ends with its error at once, with a small peak RSS.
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

# median_of TIMES...: the median of the CPU times given.
median_of() {
  local sorted count
  mapfile -t sorted < <(printf '%s\n' "$@" | sort -n)
  count=${#sorted[@]}
  echo $(( (sorted[(count - 1) / 2] + sorted[count / 2]) / 2 ))
}

verdict() { if (( $1 )); then echo "met"; else echo "MISSED"; fi; }

# ratio A B: A / B to two places.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

encodings=(cp866 cp1251 utf-8)
# The most of iconv's CPU time each may take, in hundredths.
declare -A limit=([cp866]=50 [cp1251]=50 [utf-8]=70)
echo "Generating the large test in each encoding..."
for encoding in "${encodings[@]}"; do
  "$generator" "$data/large-$encoding.kvil" 130 "$encoding" >/dev/null
  echo "  $("$kvil" --check "$data/large-$encoding.kvil" 2>/dev/null | tail -n 1)"
done
large=$data/large-cp866.kvil
size=$(stat -c %s "$large")
echo

# Each command once per round, $runs rounds: a busy moment of the machine weighs on all alike.
declare -A check_times check_rss check_status check_size
iconv_times=() iconv_rss=0
for ((run = 0; run < runs; ++run)); do
  measure iconv -f CP866 -t UTF-8 "$large"
  iconv_times+=("$cpu_ms")
  if (( rss_kb > iconv_rss )); then iconv_rss=$rss_kb; fi
  for encoding in "${encodings[@]}"; do
    measure "$kvil" --check "$data/large-$encoding.kvil"
    check_times[$encoding]+=" $cpu_ms"
    if (( rss_kb > ${check_rss[$encoding]:-0} )); then check_rss[$encoding]=$rss_kb; fi
    check_status[$encoding]=$status
  done
done
iconv_ms=$(median_of "${iconv_times[@]}")
declare -A check_ms
for encoding in "${encodings[@]}"; do
  # shellcheck disable=SC2086  # the times are words
  check_ms[$encoding]=$(median_of ${check_times[$encoding]})
  check_size[$encoding]=$(stat -c %s "$data/large-$encoding.kvil")
done

printf 'Large test: %d bytes (%d MB) in cp866, median CPU time (user + system) of %d runs, the highest peak RSS\n' \
  "$size" $(( size / 1000000 )) "$runs"
printf '  %-34s %10s %10s %14s %8s  %s\n' "" "size (MB)" "CPU (ms)" "peak RSS (KB)" "/ iconv" "target"
printf '  %-34s %10d %10d %14d %8s\n' "iconv -f CP866 -t UTF-8 (cp866)" $(( size / 1000000 )) \
  "$iconv_ms" "$iconv_rss" "1.00"
for encoding in "${encodings[@]}"; do
  ms=${check_ms[$encoding]} rss=${check_rss[$encoding]}
  target=$(awk -v l="${limit[$encoding]}" 'BEGIN { printf "%.2f", l / 100 }')
  printf '  %-34s %10d %10d %14d %8s  <= %s x: %s; RSS < 32 MB: %s\n' "kvil --check ($encoding)" \
    $(( check_size[$encoding] / 1000000 )) "$ms" "$rss" "$(ratio "$ms" "$iconv_ms")" "$target" \
    "$(verdict $(( ms * 100 <= limit[$encoding] * iconv_ms )))" "$(verdict $(( rss < 32768 )))"
  (( check_status[$encoding] == 0 )) || echo "  (kvil --check exited with ${check_status[$encoding]})"
done
echo

# Flat memory: the same test four times as large.
"$generator" "$data/larger.kvil" 520 >/dev/null
measure "$kvil" --check "$data/larger.kvil"
printf 'Four times as large (%d MB): kvil --check peak RSS %d KB (< 32 MB: %s), %d ms CPU\n' \
  $(( $(stat -c %s "$data/larger.kvil") / 1000000 )) "$rss_kb" "$(verdict $(( rss_kb < 32768 )))" "$cpu_ms"
rm -f "$data/larger.kvil"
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
