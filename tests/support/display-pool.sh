#!/usr/bin/env bash
# A pool of Xvfb displays for a ctest run, one for each test that may run at once:
#   display-pool.sh start <count> <folder>   starts the servers and writes <folder>/displays.json,
#                                            the resource file for ctest --resource-spec-file
#   display-pool.sh stop <folder>            stops them
# ctest hands each GUI test one display of the pool (the resource "displays", one slot
# each), so no two tests share a display at once; run-on-own-display.sh runs the test on
# it and starts a server of its own when ctest hands none. A server costs more processor
# time to start (its keymap is compiled anew) than many a test takes to run.
set -euo pipefail

start() {
  local count=$1 folder=$2
  mkdir -p "$folder"
  : >"$folder/pids"
  local numbers=()
  for i in $(seq 1 "$count"); do
    local numberfile=$folder/display-$i
    : >"$numberfile"
    # The same screen as a server of the test's own (run-on-own-display.sh). -noreset: a
    # server resets whenever its last client leaves, compiling its keymap anew, which the
    # pool's servers would do twice for every test; the test main puts back what a test
    # may leave behind (TestSupport::ResetDisplayState).
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -nolisten unix-abstract -noreset 3>"$numberfile" \
      </dev/null >/dev/null 2>&1 &
    echo $! >>"$folder/pids"
  done
  for i in $(seq 1 "$count"); do
    local numberfile=$folder/display-$i
    for _ in $(seq 1 3000); do
      [ -s "$numberfile" ] && break
      sleep 0.01
    done
    local number
    number=$(tr -dc '0-9' <"$numberfile")
    if [ -z "$number" ]; then
      echo "display-pool: Xvfb $i of $count gave no display number" >&2
      stop "$folder"
      return 2
    fi
    numbers+=("$number")
  done
  local entries=()
  for number in "${numbers[@]}"; do entries+=("{\"id\": \"$number\", \"slots\": 1}"); done
  local joined
  joined=$(
    IFS=,
    echo "${entries[*]}"
  )
  echo "{\"version\": {\"major\": 1, \"minor\": 0}, \"local\": [{\"displays\": [$joined]}]}" >"$folder/displays.json"
  echo "display-pool: $count Xvfb displays (${numbers[*]})"
}

stop() {
  local folder=$1
  [ -f "$folder/pids" ] || return 0
  while read -r pid; do kill "$pid" 2>/dev/null || true; done <"$folder/pids"
  rm -f "$folder/pids"
}

case "${1:-}" in
  start) start "$2" "$3" ;;
  stop) stop "$2" ;;
  *)
    echo "usage: $0 start <count> <folder> | stop <folder>" >&2
    exit 2
    ;;
esac
