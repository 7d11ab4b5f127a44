# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that need a real X display. start_x_display starts Xvfb on a free
# display and exports DISPLAY and a private XDG_RUNTIME_DIR; start_window_manager adds
# openbox. Both are ended, and the scratch folder removed, when the script exits.

x_display_pids=()
x_display_scratch=$(mktemp -d)
stop_x_display() {
  kill "${x_display_pids[@]}" 2>/dev/null || true
  rm -rf "$x_display_scratch"
}
trap stop_x_display EXIT

start_x_display() {
  # Xvfb picks a free display and writes its number to fd 3.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
    3>"$x_display_scratch/display" >"$x_display_scratch/xvfb.log" 2>&1 &
  x_display_pids+=($!)
  for _ in $(seq 300); do [[ -s "$x_display_scratch/display" ]] && break; sleep 0.1; done
  if [[ ! -s "$x_display_scratch/display" ]]; then
    echo "Xvfb did not start:" >&2
    cat "$x_display_scratch/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=:$(head -n 1 "$x_display_scratch/display")
  for _ in $(seq 300); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  if ! xdpyinfo >/dev/null 2>&1; then
    echo "Xvfb did not answer on $DISPLAY:" >&2
    cat "$x_display_scratch/xvfb.log" >&2
    return 1
  fi
  export XDG_RUNTIME_DIR=$x_display_scratch
}

start_window_manager() {
  openbox >"$x_display_scratch/openbox.log" 2>&1 &
  x_display_pids+=($!)
  # Ready once it announces what it supports; a window activated before then stays inactive.
  for _ in $(seq 600); do
    xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW && return 0
    sleep 0.05
  done
  echo "openbox did not start:" >&2
  cat "$x_display_scratch/openbox.log" >&2
  return 1
}
