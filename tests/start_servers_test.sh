#!/usr/bin/env bash
# The servers a start depends on, each row in one of the forms a user's set-up names
# it: a display, compositor or bus that takes the connection and never answers ends
# the start after the watchdog's patience (10 s) with status 1 and a message naming
# it; a display that refuses the program, for whatever reason, says so at once with
# Qt's reason; good addresses, an X server that resets when its last client leaves and
# a bus that answers every call 2 s late give the window. Qt makes the one connection
# to each server.
#   start_servers_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/script_preamble.sh" "$@"
require_tools Xvfb xauth mcookie xdotool dbus-daemon python3 strace
program=""
# The program runs under timeout: both go.
at_exit '[ -n "$program" ] && { pkill -9 -P "$program"; kill -9 "$program"; } 2>/dev/null'
work="$(mktemp -d)"
at_exit 'rm -rf "$work"'
log="$work/log"
fail() { echo "FAIL: $*"; sed 's/^/program: /' "$log"; exit 1; }

listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
free_display() {
  local number="$1"
  while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] ||
    listening $((6000 + number)); do
    number=$((number + 1))
  done
  echo "$number"
}
free_port() {
  local port="$1"
  while listening "$port"; do port=$((port + 1)); done
  echo "$port"
}
has_ipv6_loopback() { python3 -c 'import socket; socket.socket(socket.AF_INET6).bind(("::1", 0))' 2>/dev/null; }

# A display of its own that wants a cookie, also over TCP.
cookie="$work/cookie"
wrong_cookie="$work/wrong-cookie"
make_cookie() { # FILE: a cookie for every host and display (family "wild")
  printf 'ffff 0000 0000 0012 %s 0010 %s\n' "$(printf MIT-MAGIC-COOKIE-1 | od -An -tx1 | tr -d ' \n')" "$(mcookie)" |
    { touch "$1" && xauth -q -f "$1" nmerge -; }
}
make_cookie "$cookie"
make_cookie "$wrong_cookie"
guarded=$(free_display 700)
Xvfb ":$guarded" -auth "$cookie" -listen tcp -screen 0 1280x800x24 -noreset >/dev/null 2>&1 &
at_exit "kill $!"
export DISPLAY=":$guarded" XAUTHORITY="$cookie"
within_tries=100 within xdpyinfo >/dev/null 2>&1 || fail "the guarded display did not start"
start_session_bus
real_bus="$(sed -n 's/^unix:path=\([^,]*\).*/\1/p' <<<"$DBUS_SESSION_BUS_ADDRESS")"

silent_x=$(free_display $((guarded + 1)))
silent_tcp_x=$(free_display $((silent_x + 1)))
refusing_x=$(free_display $((silent_tcp_x + 1)))
bus_port=$(free_port 47100)
nonce_port=$(free_port $((bus_port + 1)))
head -c 16 /dev/urandom >"$work/nonce"
servers=(
  "silent-unix:/tmp/.X11-unix/X$silent_x"
  "silent-tcp:127.0.0.1:$((6000 + silent_tcp_x))"
  "refusing-x:/tmp/.X11-unix/X$refusing_x"
  "silent-unix:$work/wayland-0"
  "silent-unix:$work/bus"
  "silent-tcp:127.0.0.1:$bus_port"
  "silent-tcp:127.0.0.1:$nonce_port"
  "stalled-hello:$work/stalled-bus"
  "late-relay:$work/late-bus:$real_bus:2000"
  "silent-unix:$work/accessibility-bus"
)
ipv6=false
if has_ipv6_loopback; then
  ipv6=true
  # libdbus's "tcp:port=" without a host connects to localhost, ::1 first.
  servers+=("silent-tcp:::1:$((6000 + silent_tcp_x))" "silent-tcp:::1:$bus_port")
fi
python3 "$source_dir/tests/fake_servers.py" "$work/ready" "${servers[@]}" &
at_exit "kill $!; rm -f /tmp/.X11-unix/X$silent_x /tmp/.X11-unix/X$refusing_x"
within_tries=100 within test -s "$work/ready" || fail "the fake servers are not there"

cd "$source_dir"
elapsed=0
started_at=0
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# A start that never ends fails its row (status 137), not the whole test by its time-out.
start_program() { # VARIABLE=VALUE ...
  started_at=$(now_ms)
  timeout -s KILL 30 env "$@" "$build/Project1" >"$log" 2>&1 &
  program=$!
}
# The main window, seen on the guarded display.
expect_window() { # LABEL VARIABLE=VALUE ...
  local label="$1"
  shift
  start_program "$@"
  within_tries=400 within eval '[ -n "$(window_of "Kolovrat 5")" ]' || fail "$label: no window"
  elapsed=$(($(now_ms) - started_at))
  kill "$program"
  wait "$program" || true
  program=""
  ! grep -qi "rejected\|reinstall\|Project1:" "$log" || fail "$label: the program's start left words about it"
  echo "$label: window after $elapsed ms"
}
# Status 1 and the program's one sentence, within the time given.
check_refusal() { # LABEL MESSAGE LEAST_MS MOST_MS STATUS ELAPSED LOG
  local label="$1" message="$2" least="$3" most="$4" status="$5" took="$6" output="$7"
  [ "$status" -eq 1 ] || { log="$output" fail "$label: status $status after $took ms"; }
  [ "$(grep -c "^Project1: " "$output")" -eq 1 ] && grep "^Project1: " "$output" | grep -qF "$message" ||
    { log="$output" fail "$label: not the message expected"; }
  ! grep -qi "reinstall" "$output" || { log="$output" fail "$label: Qt's own words"; }
  [ "$took" -ge "$least" ] && [ "$took" -le "$most" ] ||
    { log="$output" fail "$label: ended after $took ms, expected $least–$most ms"; }
  echo "$label: $took ms: $(grep Project1: "$output")"
}
expect_refusal() { # LABEL MESSAGE LEAST_MS MOST_MS VARIABLE=VALUE ...
  local label="$1" message="$2" least="$3" most="$4" status=0
  shift 4
  start_program "$@"
  wait "$program" || status=$?
  program=""
  check_refusal "$label" "$message" "$least" "$most" "$status" $(($(now_ms) - started_at)) "$log"
}
# Rows that wait for the watchdog's patience, all at once.
silent_rows=()
silent_row() { silent_rows+=("$(printf '%q ' "$@")"); } # LABEL MESSAGE VARIABLE=VALUE ...
run_silent_rows() {
  local row pids=() index=0
  for row in "${silent_rows[@]}"; do
    eval "set -- $row"
    shift 2
    (
      started=$(now_ms)
      status=0
      timeout -s KILL 30 env "$@" "$build/Project1" >"$work/silent-$index.log" 2>&1 || status=$?
      echo "$status $(($(now_ms) - started))" >"$work/silent-$index.result"
    ) &
    pids+=($!)
    index=$((index + 1))
  done
  wait "${pids[@]}"
  index=0
  for row in "${silent_rows[@]}"; do
    eval "set -- $row"
    read -r status took <"$work/silent-$index.result"
    check_refusal "$1" "$2" 10000 13000 "$status" "$took" "$work/silent-$index.log"
    index=$((index + 1))
  done
}

# Good addresses.
expect_window "display with its cookie" DISPLAY=":$guarded"
expect_window "display over TCP" DISPLAY="127.0.0.1:$guarded"
if $ipv6; then
  expect_window "display over IPv6" DISPLAY="[::1]:$guarded"
fi
expect_window "platform named with an empty option" QT_QPA_PLATFORM="xcb:"
expect_window "standard streams closed" sh -c 'exec "$0" <&- >&- 2>&-'
expect_window "no locale" -u LANG -u LANGUAGE -u LC_CTYPE -u LC_ALL
expect_window "bus not there" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/none"
expect_window "bus that answers every call 2 s late" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/late-bus"

# One connection to each server, made by Qt: an X server that resets when its last
# client leaves (as under xinit) would refuse a second one made just after the first.
resetting=$(free_display $((refusing_x + 1)))
Xvfb ":$resetting" -auth "$cookie" -screen 0 1280x800x24 >/dev/null 2>&1 &
at_exit "kill $!"
within_tries=100 within test -S "/tmp/.X11-unix/X$resetting" || fail "the resetting display did not start"
started_at=$(now_ms)
timeout -s KILL 30 strace -f -qq -e trace=connect -o "$work/connections" env DISPLAY=":$resetting" \
  "$build/Project1" >"$log" 2>&1 &
program=$!
# Looked at only once the program is its client: a look of the test's own, the server's
# only client, would make it reset as it leaves.
within_tries=400 within grep -q "X11-unix/X$resetting\"" "$work/connections" ||
  fail "X server that resets: the program did not connect"
within_tries=400 within eval '[ -n "$(DISPLAY=":$resetting" window_of "Kolovrat 5")" ]' ||
  fail "X server that resets: no window"
kill "$program"
wait "$program" || true
program=""
x_connections=$(grep -c "X11-unix/X$resetting\"" "$work/connections" || true)
bus_connections=$(grep -c "${real_bus##*/}\"" "$work/connections" || true)
[ "$x_connections" -eq 1 ] && [ "$bus_connections" -eq 1 ] ||
  fail "X server that resets: $x_connections connections to the X server, $bus_connections to the bus"
echo "X server that resets when its last client leaves: window, one connection to it and one to the bus"

# Displays that refuse: at once, with the reason.
expect_refusal "no cookie" "k displeji X :$guarded" 0 1500 XAUTHORITY="$work/none"
grep -q "Authorization required" "$log" || fail "no cookie: the server's reason is not said"
expect_refusal "wrong cookie" "k displeji X :$guarded" 0 1500 XAUTHORITY="$wrong_cookie"
grep -q "Invalid MIT-MAGIC-COOKIE-1 key" "$log" || fail "wrong cookie: the server's reason is not said"
expect_refusal "display that refuses everyone" "k displeji X :$refusing_x" 0 1500 DISPLAY=":$refusing_x"
expect_refusal "screen the display lacks" \
  "k displeji X :$guarded.5 — could not connect to display :$guarded.5" 0 1500 DISPLAY=":$guarded.5"

# Silent servers: the watchdog's patience.
x_silent() { echo "spuštění čeká na X server displeje $1, který už 10 s neodpovídá"; }
# ("unix:N" too on Debian 12; Debian 13's libxcb refuses that form.)
for display in ":$silent_x" "127.0.0.1:$silent_tcp_x" "$($ipv6 && echo "[::1]:$silent_tcp_x")"; do
  [ -n "$display" ] || continue
  silent_row "silent display $display" "$(x_silent "$display")" DISPLAY="$display"
done
silent_row "silent compositor before a display" \
  "spuštění čeká na kompozitor Waylandu wayland-0, který už 10 s neodpovídá" \
  WAYLAND_DISPLAY=wayland-0 XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM="wayland;xcb"
bus_silent() { echo "spuštění čeká na sběrnici D-Bus sezení ($1), která už 10 s neodpovídá"; }
# The command behind unixexec reads and never answers, and ends with the connection.
for address in "unix:path=$work/bus" "tcp:host=127.0.0.1,port=$bus_port" \
  "$($ipv6 && echo "tcp:port=$bus_port")" \
  "nonce-tcp:host=127.0.0.1,port=$nonce_port,noncefile=$work/nonce" \
  "unixexec:path=/bin/sh,argv1=-c,argv2=cat%20%3e/dev/null" "unix:path=$work/stalled-bus" \
  "unix:path=$work/none;unix:path=$work/bus"; do
  [ -n "$address" ] || continue
  silent_row "silent bus $address" "$(bus_silent "$address")" DBUS_SESSION_BUS_ADDRESS="$address"
done
# An accessibility bus that never answers, with a screen reader on.
/usr/bin/python3 "$source_dir/tests/accessibility_bus_service.py" "$work/accessibility-ready" \
  "unix:path=$work/accessibility-bus" &
at_exit "kill $!"
within_tries=100 within test -s "$work/accessibility-ready" || fail "no accessibility service"
silent_row "silent accessibility bus" \
  "spuštění čeká na sběrnici přístupnosti, která už 10 s neodpovídá" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
run_silent_rows
