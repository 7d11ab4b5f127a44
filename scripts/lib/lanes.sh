# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/test: runs pieces of work beside the main one. `lane NAME COMMAND...`
# starts one in the background at a lower priority (`lane_nice=0 lane ...` keeps the
# normal one), in a process group of its own, with its output in a log of its own; the
# command may be a shell function. `wait_for_lanes`
# waits for them all, shows each log as its lane ends, and returns 1 if any failed;
# `lanes_summary` then repeats, at the end of the output, the lines of each failed lane's
# log that name a failure. Lanes still running when the script exits are stopped.

lanes_scratch=$(mktemp -d)
declare -A lane_names=() lane_started=()
lanes_failed=()

stop_lanes() {
  local pid
  for pid in "${!lane_names[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
  rm -rf "$lanes_scratch"
}
trap stop_lanes EXIT

lane() {
  local name=$1
  shift
  set -m  # a process group of its own, so that stopping the lane stops all it started
  (
    renice -n "${lane_nice:-10}" -p "$BASHPID" >/dev/null
    "$@"
  ) >"$lanes_scratch/$name.log" 2>&1 </dev/null &
  set +m
  lane_names[$!]=$name
  lane_started[$!]=$SECONDS
  echo "== $name: started"
}

wait_for_lanes() {
  local pid status name failed=0
  while [[ ${#lane_names[@]} -gt 0 ]]; do
    status=0
    wait -n -p pid "${!lane_names[@]}" || status=$?
    name=${lane_names[$pid]}
    echo "== $name: its output"
    cat "$lanes_scratch/$name.log"
    if [[ $status -eq 0 ]]; then
      echo "== $name: passed in $((SECONDS - lane_started[$pid])) s"
    else
      echo "== $name: FAILED with exit status $status after $((SECONDS - lane_started[$pid])) s"
      failed=1
      lanes_failed+=("$name")
    fi
    unset "lane_names[$pid]"
  done
  return $failed
}

# A CI log is often read from its end only: what failed must be there.
lanes_summary() {
  local name
  for name in "${lanes_failed[@]}"; do
    echo "== $name FAILED; the lines of its log that say so:"
    grep -E -m 40 '\*\*\*Failed|\(Failed\)|FAILED|not ok|✖|error:|Error:|Timeout|\*\*\*Exception' \
      "$lanes_scratch/$name.log" || true
    echo "== $name: the last lines of its log:"
    tail -n 15 "$lanes_scratch/$name.log"
  done
}
