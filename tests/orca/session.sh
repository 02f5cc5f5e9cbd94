#!/usr/bin/env bash
# What a blind student hears: Orca beside the program on a display, a session bus and the
# accessibility bus of their own. Sourced by the scenarios; every process started here ends with
# the scenario (orca_end runs on exit).
#
#   orca_begin LANG          starts the display, the buses and Orca speaking in LANG; ends the
#                            scenario with a failure when Orca says nothing
#   program_start ARGS...    starts the program under test ($MAGNETRON) and gives it the focus
#   press KEY...             keys, as xdotool names them, to the focused window
#   focus_window TITLE       gives the keyboard to a window the program opened
#   hear TEXT [SECONDS]      waits until Orca has said a line holding TEXT since the last mark;
#                            fails, with what was said, when it does not
#   mark                     later hears look only at what is said from now on
#   said                     everything said since the last mark

orca_pids=()
orca_log=""
orca_mark=0

orca_missing() {
  local tool
  for tool in orca Xvfb dbus-daemon xdotool /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool"; return 0; }
  done
  return 1
}

orca_end() {
  local pid
  for pid in "${orca_pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${orca_pids[@]}"; do wait "$pid" 2>/dev/null; done
  [ -n "${orca_home:-}" ] && rm -rf "$orca_home"
}

orca_begin() {
  local lang=$1
  trap orca_end EXIT
  orca_home=$(mktemp -d)
  export HOME=$orca_home XDG_RUNTIME_DIR=$orca_home/run XDG_CONFIG_HOME=$orca_home/config \
    XDG_DATA_HOME=$orca_home/data XDG_CACHE_HOME=$orca_home/cache
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  export LANG=$lang LC_ALL=$lang LANGUAGE=
  # A display of its own: Orca's focus and the keys must not meet another test's windows.
  Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 9>"$orca_home/display" >/dev/null 2>&1 &
  orca_pids+=($!)
  local i
  for i in $(seq 50); do [ -s "$orca_home/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$orca_home/display")"
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1
  local address pid
  { read -r address; read -r pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
  export DBUS_SESSION_BUS_ADDRESS=$address
  orca_pids+=("$pid")
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  orca_pids+=($!)
  sleep 1
  dbus-send --session --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true
  orca_log=$orca_home/orca.log
  # Orca's own interpreter, where its modules are.
  local python
  python=$(head -n1 "$(command -v orca)" | sed 's/^#! *//; s/ .*//')
  "$python" "$(dirname "${BASH_SOURCE[0]}")/orca-line-buffered.py" --debug-file "$orca_log" \
    >"$orca_home/orca.out" 2>&1 &
  local orca=$!
  orca_pids+=("$orca")
  # A run that hears nothing would pass its silences and fail its hears for the wrong reason:
  # without Orca's first words the run ends here, saying why.
  for i in $(seq 300); do
    grep -q "SPEECH OUTPUT" "$orca_log" 2>/dev/null && break
    kill -0 "$orca" 2>/dev/null || break
    sleep 0.1
  done
  if ! grep -q "SPEECH OUTPUT" "$orca_log" 2>/dev/null; then
    echo "FAIL: Orca did not start (it said nothing); its output:" >&2
    sed 's/^/  /' "$orca_home/orca.out" >&2
    exit 1
  fi
  mark
}

program_start() {
  "$MAGNETRON" "$@" >"$orca_home/program.log" 2>&1 &
  orca_pids+=($!)
  local window="" i
  for i in $(seq 100); do
    window=$(xdotool search --onlyvisible --pid "${orca_pids[-1]}" --name . 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    sleep 0.2
  done
  [ -n "$window" ] || { echo "the program showed no window"; cat "$orca_home/program.log"; return 1; }
  sleep 1
  xdotool windowfocus "$window"
}

# Gives the keyboard to the program's window titled TITLE, as a window manager does for a window
# that asks for it; the display has none.
focus_window() {
  local title=$1 window="" i
  for i in $(seq 50); do
    window=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | tail -n1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no window titled $title"; return 1; }
  xdotool windowfocus "$window"
  sleep 0.5
}

press() {
  local key
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.4
  done
}

# One utterance a line; one that runs over several lines is cut to its first.
said() {
  grep -a "SPEECH OUTPUT: '" "$orca_log" | tail -n +"$((orca_mark + 1))" |
    sed "s/^.*SPEECH OUTPUT: '//; s/' *{.*\$//; s/'\$//"
}

mark() {
  orca_mark=$(grep -ac "SPEECH OUTPUT: '" "$orca_log" 2>/dev/null)
  orca_mark=${orca_mark:-0}
}

hear() {
  local text=$1 seconds=${2:-10} i
  for i in $(seq $((seconds * 10))); do
    if [[ "$(said)" == *"$text"* ]]; then
      echo "heard: $(said | grep -F -- "$text" | head -n1)"
      return 0
    fi
    sleep 0.1
  done
  echo "not heard: $text"
  echo "said since the last mark:"
  said | sed 's/^/  /'
  return 1
}

# Presses KEY until Orca says a line holding TEXT; at most COUNT presses.
press_until() {
  local key=$1 text=$2 count=${3:-30} i
  for i in $(seq "$count"); do
    mark
    xdotool key "$key"
    settle
    if [[ "$(said)" == *"$text"* ]]; then
      echo "heard after $i × $key: $(said | grep -F -- "$text" | head -n1)"
      return 0
    fi
  done
  echo "not heard after $count × $key: $text"
  echo "said after the last press:"
  said | sed 's/^/  /'
  return 1
}

# Waits until Orca has said something since the last mark and then nothing more for a while.
settle() {
  local before=-1 now quiet=0 i
  for i in $(seq 60); do
    now=$(grep -ac "SPEECH OUTPUT: '" "$orca_log" 2>/dev/null)
    if [ "$now" = "$before" ] && [ "$now" -gt "$orca_mark" ]; then
      quiet=$((quiet + 1))
      [ "$quiet" -ge 6 ] && return 0
    else
      quiet=0
    fi
    before=$now
    sleep 0.1
  done
}

hear_quietly() {
  local text=$1 seconds=${2:-10} i
  for i in $(seq $((seconds * 10))); do
    [[ "$(said)" == *"$text"* ]] && return 0
    sleep 0.1
  done
  return 1
}
