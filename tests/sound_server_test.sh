#!/usr/bin/env bash
# The game's tones through a real sound server, as a desktop plays them: a minute of
# movement ticks and the win's scale, through ALSA's plugin for the server into a
# null sink, whose monitor is recorded. Every tick must be heard, and the scale.
#   sound_server_test.sh SOURCE_DIR BUILD_DIR pipewire|pulseaudio [TICKS]
set -euo pipefail
source "$(dirname "$0")/script_preamble.sh" "$@"
build="$(cd "$build" && pwd)"
server="$3"
ticks="${4:-120}"
case "$server" in
  pipewire) require_tools pipewire wireplumber pw-record dbus-daemon apt-get dpkg-deb python3 ;;
  pulseaudio) require_tools pulseaudio parec python3 ;;
esac

work="$(mktemp -d)"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
at_exit cleanup
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" HOME="$work" XDG_CONFIG_HOME="$work/config"
unset DBUS_SESSION_BUS_ADDRESS PULSE_SERVER PIPEWIRE_REMOTE
# The system's ALSA configuration, then the default device through the server.
export ALSA_CONFIG_PATH="/usr/share/alsa/alsa.conf:$work/asound.conf"
recording="$work/recording.wav" # raw for parec, WAV for pw-record

case "$server" in
  pipewire)
    # PipeWire's ALSA plugin conflicts with PulseAudio's packages on Debian 12: it is
    # unpacked here, from the archive's package of the installed PipeWire.
    plugin="$(compgen -G "/usr/lib/*/alsa-lib/libasound_module_pcm_pipewire.so" | head -1 || true)"
    if [ -z "$plugin" ]; then
      unpacked="$build/pipewire-alsa"
      plugin="$(compgen -G "$unpacked/usr/lib/*/alsa-lib/libasound_module_pcm_pipewire.so" | head -1 || true)"
      if [ -z "$plugin" ]; then
        version="$(dpkg-query -W -f='${Version}' pipewire-bin)"
        (cd "$work" && apt-get download -q "pipewire-alsa=$version" >/dev/null 2>&1) ||
          { echo "FAIL: could not download pipewire-alsa $version"; exit 1; }
        dpkg-deb -x "$work"/pipewire-alsa_*.deb "$unpacked"
        plugin="$(compgen -G "$unpacked/usr/lib/*/alsa-lib/libasound_module_pcm_pipewire.so" | head -1)"
      fi
    fi
    mkdir -p "$XDG_CONFIG_HOME/pipewire/pipewire.conf.d"
    cat >"$XDG_CONFIG_HOME/pipewire/pipewire.conf.d/null-sink.conf" <<'CONF'
context.objects = [
  { factory = adapter
    args = {
      factory.name = support.null-audio-sink
      node.name = "kolovrat-test-sink"
      media.class = Audio/Sink
      audio.position = [ MONO ]
      audio.rate = 48000
      object.linger = true
    }
  }
]
CONF
    cat >"$work/asound.conf" <<CONF
pcm_type.pipewire { lib "$plugin" }
pcm.!default { type pipewire playback_node "kolovrat-test-sink" }
CONF
    exec {address_fd}<> <(:)
    dbus-daemon --session --nofork --nopidfile --print-address="$address_fd" \
      --address="unix:tmpdir=$work" >/dev/null 2>&1 &
    pids+=($!)
    read -r -t 10 -u "$address_fd" DBUS_SESSION_BUS_ADDRESS
    export DBUS_SESSION_BUS_ADDRESS
    pipewire >"$work/server.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/pipewire-0" ] && break; sleep 0.05; done
    wireplumber >>"$work/server.log" 2>&1 &
    pids+=($!)
    pw-record --target kolovrat-test-sink -P '{ stream.capture.sink = true }' --rate 48000 \
      --channels 1 --format s16 "$recording" >>"$work/server.log" 2>&1 &
    ;;
  pulseaudio)
    # Without rewinds: a sink that rewinds to mix a new stream in has already given its
    # monitor the silence it replaces, and the recording would lack the first second.
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no --enable-memfd=false \
      -L module-native-protocol-unix \
      -L "module-null-sink sink_name=kolovrat_test rate=48000 channels=1 norewinds=1" >"$work/server.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/pulse/native" ] && break; sleep 0.05; done
    echo 'pcm.!default { type pulse device kolovrat_test }' >"$work/asound.conf"
    parec -d kolovrat_test.monitor --rate=48000 --channels=1 --format=s16le --raw \
      >"$recording" 2>>"$work/server.log" &
    ;;
esac
recorder=$!
pids+=("$recorder")
sleep 1 # the recorder's stream is linked

start=$SECONDS
"$build/tests/game_tones" "$ticks"
took=$((SECONDS - start))
sleep 3 # a server may hold up to two seconds of sound before its sink plays it
kill -INT "$recorder"
wait "$recorder" 2>/dev/null || true

read -r heard longest < <(python3 "$source_dir/tests/count_tones.py" "$recording")
echo "$server: $heard tones heard of $((ticks + 1)) (the scale among them, its longest $longest ms), played in $took s"
# The scale's 52 tones of 50 ms and its last of 100 ms follow each other as one sound.
expected=$((ticks + 1))
if [ "$heard" -lt "$expected" ] || [ "$heard" -gt $((ticks + 1)) ] || [ "$longest" -lt 2500 ]; then
  echo "FAIL ($server): not every tone was heard"
  sed 's/^/server: /' "$work/server.log" | tail -20
  exit 1
fi
