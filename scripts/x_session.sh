# A virtual X display for the scripts that run the real program, sourced by them:
#   source scripts/x_session.sh
#   at_exit "command"                                  (instead of an EXIT trap)
#   start_x_session [window manager] [screen size]   (default: none, 1280x800)
#   start_x_server SIZE                              (a bare server; see below)
# start_x_session exports DISPLAY and stops what it started when the script exits,
# however it exits, whether the session came up or not.

x_session_pids=()

# What to do when the sourcing script exits, latest first. The one EXIT trap is this
# file's: a script that set its own would cancel the clean-up registered here.
exit_actions=()
at_exit() { exit_actions=("$1" "${exit_actions[@]}"); }
run_exit_actions() {
  local action
  for action in "${exit_actions[@]}"; do
    eval "$action" || true
  done
}
trap run_exit_actions EXIT

# Waits a fixed time where nothing can be awaited: to see that something does not
# happen (a window stays open, the program stays alive).
settle() { sleep "$1"; }

# The first visible window with exactly this title, or nothing: among the windows the
# manager manages where it lists them (mutter 48 gives each frame its window's title).
window_of() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | sed -n 's/.*# //p' | tr -d ,); do
    if [ "$(xprop -id "$id" _NET_WM_NAME 2>/dev/null | sed -n 's/^[^"]*"\(.*\)"$/\1/p')" = "$1" ] &&
      xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      echo $((id))
      return 0
    fi
  done
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true
}

# Runs a condition until it holds, every 50 ms, up to $within_tries times (two
# seconds unless the sourcing script sets another count).
within_tries=40
within() {
  local _
  for _ in $(seq "$within_tries"); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

# A session bus of its own, for this script and what it starts, stopped with the X
# session. The services the bus starts (the accessibility bus, xfconfd) end with it;
# dbus-run-session would leave its daemon running when it is itself killed.
start_session_bus() {
  local address_fd
  [ "${#x_session_pids[@]}" -gt 0 ] || at_exit stop_x_session
  exec {address_fd}<> <(:)
  dbus-daemon --session --nofork --nopidfile --print-address="$address_fd" \
    --address="unix:tmpdir=${TMPDIR:-/tmp}" >/dev/null 2>&1 &
  x_session_pids+=($!)
  read -r -t 10 -u "$address_fd" DBUS_SESSION_BUS_ADDRESS || { echo "the session bus did not start"; return 1; }
  exec {address_fd}<&-
  export DBUS_SESSION_BUS_ADDRESS
}

stop_x_session() {
  local pid _
  for pid in "${x_session_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  # A manager that outlives its display's end (xfwm4 once did, for good) is killed.
  for _ in $(seq 20); do
    for pid in "${x_session_pids[@]}"; do
      # Running, not a zombie waiting for this script to reap it.
      grep -qs '^State:[^Z]*$' "/proc/$pid/status" && break
      pid=""
    done
    [ -z "$pid" ] && break
    sleep 0.05
  done
  for pid in "${x_session_pids[@]}"; do
    kill -9 "$pid" 2>/dev/null || true
  done
  x_session_pids=()
}

# A bare X server of the given size: its display (":N") in x_server_display and its
# process in x_server_pid, set before it is known to have started. Xvfb picks a free
# display and names it once it is ready; -noreset keeps it from resetting, and refusing
# connections meanwhile, whenever its last client leaves.
start_x_server() {
  local number display_fd
  exec {display_fd}<> <(:)
  Xvfb -displayfd "$display_fd" -screen 0 "${1}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
  x_server_pid=$!
  read -r -t 10 -u "$display_fd" number || { echo "Xvfb did not start" >&2; return 1; }
  exec {display_fd}<&-
  x_server_display=":$number"
}

start_x_session() {
  local manager="${1:-none}" size="${2:-1280x800}" status=0
  [ "${#x_session_pids[@]}" -gt 0 ] || at_exit stop_x_session
  start_x_server "$size" || status=$?
  x_session_pids+=("$x_server_pid")
  [ "$status" -eq 0 ] || return 1
  export DISPLAY="$x_server_display"
  [ "$manager" = none ] && return 0

  case "$manager" in
    openbox) openbox --sm-disable >/dev/null 2>&1 & ;;
    icewm) icewm >/dev/null 2>&1 & ;;
    # xfwm4 keeps its settings in xfconf, which needs a session bus.
    xfwm4)
      start_session_bus || return 1
      xfwm4 --compositor=off --sm-client-disable >/dev/null 2>&1 &
      ;;
    # GNOME's and KDE's managers, in their X11 sessions; both talk to the session bus.
    mutter)
      start_session_bus || return 1
      mutter --x11 --replace --sm-disable >/dev/null 2>&1 &
      ;;
    kwin_x11)
      start_session_bus || return 1
      QT_QPA_PLATFORM=xcb kwin_x11 --replace >/dev/null 2>&1 &
      ;;
    *) "$manager" >/dev/null 2>&1 & ;;
  esac
  x_session_pids+=($!)
  # A manager that follows the desktop conventions names itself on the root window.
  within_tries=100 within eval 'wmctrl -m >/dev/null 2>&1' && return 0
  echo "the window manager $manager did not start"
  return 1
}
