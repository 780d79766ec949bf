# Shared by the session scripts: a work folder, the helpers that start headless games
# (bvm_netgame) and wait for their output, and the clean-up that stops every process started.
# Sourced with $netgame set to bvm_netgame and $session_name (the work folder's name) and
# $port_offset (this script's share of the loopback ports) set. Starts in the program's folder.
work=$(mktemp -d "${TMPDIR:-/tmp}/bvm-$session_name.XXXXXX")
# Other sessions may hold the default port on this machine.
port=$((30000 + ($$ + port_offset) % 20000))
pids=()
failures=0
cleanup() {
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null; done
  wait 2>/dev/null
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
cd "$(dirname "$netgame")" || exit 1

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# Waits up to $3 seconds for the pattern in the file.
await() {  # file, pattern, seconds
  for _ in $(seq 1 $(( $3 * 10 ))); do grep -q -- "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  fail "no \"$2\" in $(basename "$1") within $3 s"; sed 's/^/  | /' "$1"; return 1
}
logOf() { sed -n 's/^LOG //p' "$1"; }
sessionOf() { sed -n 's/^SESSION host=\([0-9a-f]*\).*/\1/p' "$1"; }
# A local-network game on this script's port.
game() {  # name, output file, more arguments
  local name=$1 out=$2; shift 2
  mkdir -p "$work/$name"
  "$netgame" --type lan --name "$name" --home "$work/$name" --lan-port "$port" "$@" >"$out" 2>&1 &
  pids+=($!)
}
