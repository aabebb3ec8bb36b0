#!/usr/bin/env bash
# Times bench/analyse_logs against the log analysers Analog, Webalizer and GoAccess on one
# generated 1,000,000-line combined log, plain and gzip, and prints lines per second, peak
# resident memory and the ratios.
#
#   bench/compare-peers.sh [BUILD_DIR]      (default: build)
#
# Environment: LINES_N (default 1000000), SEED, RUNS (best of, default 3),
# WORK (scratch folder, default /tmp/plovar-bench). The peers are only run, as baselines.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${1:-$root/build}
lines=${LINES_N:-1000000}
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
  cmake --build "$build" -j8 --target analyse_logs >&2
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

# measure NAME COMMAND...: best wall time of $runs runs; prints "seconds rss_kb".
measure() {
  local best="" best_rss=0 i t rss
  for ((i = 0; i < runs; i++)); do
    /usr/bin/time -o "$work/time.txt" -f '%e %M' "$@" >/dev/null 2>&1 || true
    read -r t rss < <(tail -1 "$work/time.txt")
    if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN{exit !(a<b)}'; then best=$t; fi
    [ "$rss" -gt "$best_rss" ] && best_rss=$rss
  done
  echo "$best $best_rss"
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

declare -A secs rss
for input in plain gzip; do
  file=$log
  [ $input = gzip ] && file=$log.gz
  for tool in plovar analog webalizer goaccess; do
    read -r s m < <(measure bash -c "run_$tool \"\$1\"" _ "$file")
    secs[$tool.$input]=$s
    rss[$tool.$input]=$m
  done
done

echo "log: $log ($lines lines, $(du -m "$log" | cut -f1) MB plain, $(du -m "$log.gz" | cut -f1) MB gzip), best of $runs"
printf '%-10s %-6s %8s %12s %10s %18s\n' tool input seconds lines/s peak-MB "plovar speed-up"
for input in plain gzip; do
  for tool in plovar analog webalizer goaccess; do
    s=${secs[$tool.$input]}
    m=${rss[$tool.$input]}
    awk -v tool=$tool -v input=$input -v s="$s" -v m="$m" -v n="$lines" -v ps="${secs[plovar.$input]}" \
      'BEGIN{ if (s <= 0) s = 0.005; printf "%-10s %-6s %8.2f %12.0f %10.1f %17.2fx\n", tool, input, s, n / s, m / 1024, s / (ps > 0 ? ps : 0.005) }'
  done
done
