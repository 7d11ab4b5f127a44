# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the screen-reader tests, inside their own dbus-run-session. start_orca starts a
# real X display (scripts/lib/x-display.sh), the accessibility bus, a window manager, and
# Debian's screen reader Orca, and waits until Orca is ready; orca_log is then its debug log,
# with every word it says. With no sound card, speech goes through speech-dispatcher and
# espeak-ng to a null sound device. Orca is never started with --replace, which kills every
# other Orca of the user; beside another Orca start_orca exits with 77 (skipped). When the
# script exits, Orca is ended and waited for, so that a run straight after this one does not
# find it still going.

e2e_folder=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$e2e_folder/../../scripts/lib/x-display.sh"

# Orca counts every process of that name, as this does, one that has ended but is not yet
# reaped (a zombie) too.
other_orcas() { pgrep -u "$(id -u)" -x orca | tr '\n' ' '; }
running_orcas() { pgrep -u "$(id -u)" -x orca -r R,S,D,T,t,I | tr '\n' ' '; }

orca_pid=
stop_orca() {
  if [[ -n $orca_pid ]]; then
    kill "$orca_pid" 2>/dev/null || true
    for _ in $(seq 100); do
      kill -0 "$orca_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$orca_pid" 2>/dev/null || true
  fi
  stop_x_display
}
trap stop_orca EXIT

# The Orca among the processes under the given one (script(1) runs it through a shell).
orca_under() {
  local pid
  for pid in $(pgrep -P "$1"); do
    if [[ $(cat "/proc/$pid/comm" 2>/dev/null) == orca ]]; then
      echo "$pid"
      return 0
    fi
    orca_under "$pid" && return 0
  done
  return 1
}

start_orca() {
  # Orca refuses to start while another Orca of the same user runs anywhere on the machine,
  # and the only way past that, --replace, would kill the other one: someone's own screen
  # reader, or another test's. One that has ended goes once it is reaped.
  for _ in $(seq 600); do
    [[ -n "$(other_orcas)" && -z "$(running_orcas)" ]] || break
    sleep 0.1
  done
  if [[ -n "$(other_orcas)" ]]; then
    echo "screen reader: SKIPPED: another Orca of this user is running (pid $(other_orcas));" \
      "a second one cannot start beside it without stopping it"
    exit 77
  fi
  start_x_display
  # Nothing of the user's own settings is read or written, and Orca's log is stamped in UTC.
  unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME SPEECHD_ADDRESS
  export HOME=$XDG_RUNTIME_DIR/home TZ=UTC
  mkdir -p "$HOME/.config/speech-dispatcher"
  cat >"$HOME/.config/speech-dispatcher/speechd.conf" <<'CONF'
AudioOutputMethod "alsa"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
CONF
  printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"

  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$XDG_RUNTIME_DIR/atspi.log" 2>&1 &
  x_display_pids+=($!)
  start_window_manager
  orca_log=$XDG_RUNTIME_DIR/orca.log
  # Orca writes its debug file through a buffer and never flushes it; on a terminal the file
  # is line-buffered, so it runs on one, and script(1) copies each line out as it comes.
  script --quiet --flush --command "orca --debug-file=/dev/stdout" "$orca_log" \
    </dev/null >"$XDG_RUNTIME_DIR/orca.out" 2>&1 &
  local terminal=$!
  x_display_pids+=($terminal)
  for _ in $(seq 300); do
    grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$orca_log" 2>/dev/null && break
    sleep 0.1
  done
  orca_pid=$(orca_under "$terminal" || true)
  if ! grep -q "Screen reader on." "$orca_log"; then
    if [[ -n "$(other_orcas)" ]] && ! grep -q "Screen reader" "$orca_log"; then
      echo "screen reader: SKIPPED: another Orca of this user started meanwhile (pid $(other_orcas))"
      exit 77
    fi
    echo "screen reader: Orca did not start:"
    tail -n 5 "$orca_log" | sed 's/^/    /'
    exit 1
  fi
  sleep 2  # Orca goes on setting up for a moment after it first speaks
}

# What Orca said last, and its whole log kept, after a failure.
report_orca_failure() {
  cp "$orca_log" "${TMPDIR:-/tmp}/$1"
  echo "screen reader: what Orca said last (whole log in ${TMPDIR:-/tmp}/$1):"
  grep -o "SPEECH OUTPUT: .*" "$orca_log" | tail -n 15 | sed 's/^/    /'
}
