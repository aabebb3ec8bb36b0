#!/usr/bin/env bash
# Times bench/analyse_logs against the log analysers Analog, Webalizer and GoAccess on generated
# 1,000,000-line combined logs: a realistic one, plain and gzip, and one whose every line brings
# a new address, URL, referrer and agent. Prints seconds, lines per second and peak resident
# memory (medians of RUNS runs), the speed-ups, and whether the engine's goals are met.
#
#   bench/compare-peers.sh [BUILD_DIR]      (default: build)
#
# Environment: LINES_N (default 1000000), DISTINCT_LINES (default LINES_N), SEED, RUNS (median of,
# default 3), WORK (scratch folder, default /tmp/plovar-bench). The peers are only run, as
# baselines. Analog needs some 18 KB a line on the all-distinct log; it is left out there (and
# said so) when the machine has not that much memory available.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${1:-$root/build}
lines=${LINES_N:-1000000}
distinct_lines=${DISTINCT_LINES:-$lines}
seed=${SEED:-20261212}
runs=${RUNS:-3}
work=${WORK:-/tmp/plovar-bench}
driver=$build/bench/analyse_logs

missing=()
command -v analog >/dev/null || missing+=(analog)
command -v webalizer >/dev/null || missing+=(webalizer)
command -v goaccess >/dev/null || missing+=(goaccess)
[ -x /usr/bin/time ] || missing+=(time)
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing ${missing[*]}" >&2
  if [ "$(id -u)" -eq 0 ]; then
    apt-get install -y "${missing[@]}" >/dev/null || { apt-get update >/dev/null && apt-get install -y "${missing[@]}" >/dev/null; }
  else
    sudo apt-get install -y "${missing[@]}" >/dev/null
  fi
fi
if [ ! -x "$driver" ]; then
  cmake --build "$build" -j4 --target analyse_logs >&2
fi

mkdir -p "$work"
log=$work/access-$lines-$seed.log
if [ ! -s "$log" ]; then
  echo "generating $log" >&2
  python3 "$here/gen_log.py" --lines "$lines" --seed "$seed" "$log"
fi
if [ ! -s "$log.gz" ] || [ "$log.gz" -ot "$log" ]; then
  gzip -c -6 "$log" >"$log.gz"
fi
distinct=$work/distinct-$distinct_lines-$seed.log
if [ ! -s "$distinct" ]; then
  echo "generating $distinct" >&2
  python3 "$here/gen_log.py" --distinct --lines "$distinct_lines" --seed "$seed" "$distinct"
fi

# median VALUES...: the middle value.
median() { printf '%s\n' "$@" | sort -g | sed -n "$(($# / 2 + 1))p"; }

# once COMMAND...: one run; prints "seconds rss_kb".
once() {
  /usr/bin/time -o "$work/time.txt" -f '%e %M' "$@" >/dev/null 2>&1 || true
  tail -1 "$work/time.txt"
}

peerdir=$work/out
run_analog() { analog "$1" +O"$peerdir/analog.html"; }
run_webalizer() {
  rm -rf "$peerdir/webalizer" && mkdir -p "$peerdir/webalizer"
  webalizer -c /dev/null -Q -N 0 -F clf -o "$peerdir/webalizer" "$1"
}
run_goaccess() {
  case "$1" in
  *.gz) zcat "$1" | goaccess - --log-format=COMBINED --no-global-config -o "$peerdir/goaccess.json" ;;
  *) goaccess "$1" --log-format=COMBINED --no-global-config -o "$peerdir/goaccess.json" ;;
  esac
}
run_plovar() { "$driver" "$1"; }
export -f run_analog run_webalizer run_goaccess run_plovar
export peerdir driver
mkdir -p "$peerdir"

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
available_kb=$(awk '/MemAvailable/ {print $2}' /proc/meminfo)
declare -A secs rss nlines
# PlovarMac's plain and gzip runs alternate, so both see the same load.
declare -A times memories
for ((i = 0; i < runs; i++)); do
  for input in plain gzip; do
    file=$log
    [ $input = gzip ] && file=$log.gz
    read -r s m < <(once "$driver" "$file")
    times[$input]+=" $s"
    memories[$input]+=" $m"
  done
done
for input in plain gzip; do
  secs[plovar.$input]=$(median ${times[$input]})
  rss[plovar.$input]=$(median ${memories[$input]})
  nlines[plovar.$input]=$lines
done
for input in plain gzip distinct; do
  case $input in
  plain) file=$log n=$lines tools="analog webalizer goaccess" ;;
  gzip) file=$log.gz n=$lines tools="analog webalizer goaccess" ;;
  distinct) file=$distinct n=$distinct_lines tools="plovar analog goaccess" ;;
  esac
  for tool in $tools; do
    if [ $input = distinct ] && [ $tool = analog ] && [ $((distinct_lines * 21)) -gt "$available_kb" ]; then
      echo "Analog left out on the all-distinct log: it needs about $((distinct_lines * 18 / 1024)) MiB, $((available_kb / 1024)) MiB are available" >&2
      continue
    fi
    ts=() ms=()
    for ((i = 0; i < runs; i++)); do
      read -r s m < <(once bash -c "run_$tool \"\$1\"" _ "$file")
      ts+=("$s")
      ms+=("$m")
    done
    secs[$tool.$input]=$(median "${ts[@]}")
    rss[$tool.$input]=$(median "${ms[@]}")
    nlines[$tool.$input]=$n
  done
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

echo "logs: $log ($lines lines, $(du -m "$log" | cut -f1) MB plain, $(du -m "$log.gz" | cut -f1) MB gzip);"
echo "      $distinct ($distinct_lines lines, $(du -m "$distinct" | cut -f1) MB, every line distinct)"
echo "medians of $runs runs; load average $load_before before, $load_after after"
echo
printf '%-10s %-9s %8s %12s %10s %18s\n' tool input seconds lines/s peak-MiB "plovar speed-up"
for input in plain gzip distinct; do
  for tool in plovar analog webalizer goaccess; do
    [ -n "${secs[$tool.$input]:-}" ] || continue
    awk -v tool=$tool -v input=$input -v s="${secs[$tool.$input]}" -v m="${rss[$tool.$input]}" \
      -v n="${nlines[$tool.$input]}" -v ps="${secs[plovar.$input]}" \
      'BEGIN{ if (s <= 0) s = 0.005; printf "%-10s %-9s %8.2f %12.0f %10.1f %17.2fx\n", tool, input, s, n / s, m / 1024, s / (ps > 0 ? ps : 0.005) }'
  done
done

# The goals: gzip at most 1.15 times plain; plain lines per second at least twice Analog's; on
# the all-distinct log no more memory than Analog and at most half its time.
echo
awk -v pp="${secs[plovar.plain]}" -v pg="${secs[plovar.gzip]}" -v ap="${secs[analog.plain]:-0}" \
  -v pd="${secs[plovar.distinct]}" -v ad="${secs[analog.distinct]:-0}" \
  -v md="${rss[plovar.distinct]}" -v amd="${rss[analog.distinct]:-0}" -v gmd="${rss[goaccess.distinct]:-0}" '
  function verdict(ok) { return ok ? "met" : "NOT met" }
  BEGIN {
    printf "goal 1, gzip at most 1.15 x plain:            %.2f s / %.2f s = %.2f x  %s\n", pg, pp, pg / pp, verdict(pg <= 1.15 * pp)
    if (ap > 0)
      printf "goal 2, plain at least 2 x Analog lines/s:    %.2f x Analog                %s\n", ap / pp, verdict(ap >= 2 * pp)
    if (ad > 0) {
      printf "goal 3, all-distinct memory at most Analog:   %.0f MiB / %.0f MiB            %s\n", md / 1024, amd / 1024, verdict(md <= amd)
      printf "        all-distinct time at most 1/2 Analog:  %.2f s / %.2f s = %.2f x     %s\n", pd, ad, pd / ad, verdict(2 * pd <= ad)
    } else {
      printf "goal 3: Analog was left out on the all-distinct log; PlovarMac %.2f s, %.0f MiB (GoAccess %.0f MiB)\n", pd, md / 1024, gmd / 1024
    }
  }'
