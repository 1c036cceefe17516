#!/usr/bin/env bash
# Side by side in one run: `kvil --check` on a large generated test against `iconv` merely converting
# the same file, then `kvil --check` on 1 GB of random bytes.
#   bench/compare_iconv.sh [BUILD_DIR]    (default: build; needs BUILD_DIR/kvil and
#                                          BUILD_DIR/bench/gen_large_test)
# Targets: check time <= iconv time; check peak RSS <= 4 x the file size; the random file ends with
# its error at once, with a small peak RSS.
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
runs=3

# measure COMMAND...: runs it with its output discarded; sets wall_ms, rss_kb and status.
if [[ -x /usr/bin/time ]]; then
  measure() {
    local report start end
    report=$(mktemp)
    start=$(date +%s%N)
    status=0
    /usr/bin/time -o "$report" -f %M "$@" >/dev/null 2>&1 || status=$?
    end=$(date +%s%N)
    wall_ms=$(( (end - start) / 1000000 ))
    rss_kb=$(tail -n 1 "$report")
    rm -f "$report"
  }
else
  # Without GNU time: poll the kernel's high-water mark of the process until it ends.
  measure() {
    local start end pid hwm
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 &
    pid=$!
    rss_kb=0
    while kill -0 "$pid" 2>/dev/null; do
      hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
      if [[ -n $hwm ]] && (( hwm > rss_kb )); then rss_kb=$hwm; fi
      sleep 0.005
    done
    status=0
    wait "$pid" || status=$?
    end=$(date +%s%N)
    wall_ms=$(( (end - start) / 1000000 ))
  }
fi

# best COMMAND...: the best wall time and the highest peak RSS of $runs runs.
best() {
  best_ms=
  best_rss=0
  for ((run = 0; run < runs; ++run)); do
    measure "$@"
    if [[ -z $best_ms ]] || (( wall_ms < best_ms )); then best_ms=$wall_ms; fi
    if (( rss_kb > best_rss )); then best_rss=$rss_kb; fi
  done
}

verdict() { if (( $1 )); then echo "met"; else echo "MISSED"; fi; }

echo "Generating the large test..."
"$generator" "$large"
size=$(stat -c %s "$large")
size_kb=$(( size / 1024 ))
echo "  $("$kvil" --check "$large")"
echo

best "$kvil" --check "$large"
check_ms=$best_ms check_rss=$best_rss check_status=$status
best iconv -f CP866 -t UTF-8 "$large"
iconv_ms=$best_ms iconv_rss=$best_rss

printf 'Large test: %d bytes (%d MB), best of %d runs\n' "$size" $(( size / 1000000 )) "$runs"
printf '  %-30s %10s %14s\n' "" "wall (ms)" "peak RSS (KB)"
printf '  %-30s %10d %14d\n' "kvil --check" "$check_ms" "$check_rss"
printf '  %-30s %10d %14d\n' "iconv -f CP866 -t UTF-8" "$iconv_ms" "$iconv_rss"
printf '  check time <= iconv time:        %s (%d ms vs %d ms)\n' \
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
