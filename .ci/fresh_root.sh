#!/usr/bin/env bash
# The README's test command as a new user meets it on another Debian release: a fresh
# root made with debootstrap (nothing in it but git, ca-certificates and sudo), a user
# of its own with sudo, no locale set, and a clone of this repository. With
# architectures named, the package is built and tested for each of them there instead
# (scripts/cross_test.sh).
#   .ci/fresh_root.sh SUITE [ARCH...]    (for example trixie, or bookworm s390x)
# The bare root is kept as a tarball, and the packages apt downloads in a folder,
# under /var/cache/kolovrat5-ci, so that a second run on one machine is faster; a new
# machine makes both.
set -euo pipefail
suite="$1"
shift
repository="$(cd "$(dirname "$0")/.." && pwd)"
cache=/var/cache/kolovrat5-ci
mkdir -p "$cache/$suite-archives"

# The archive this machine's apt uses.
mirror() {
  local sources
  for sources in /etc/apt/sources.list.d/*.sources; do
    [ -f "$sources" ] && awk '/^URIs:/ && $2 !~ /security/ {print $2; found=1; exit} END {exit !found}' "$sources" && return 0
  done
  cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    awk '$1 == "deb" && $2 !~ /security/ {print ($2 ~ /^\[/ ? $3 : $2); found=1; exit} END {exit !found}'
}

if [ ! -f "$cache/$suite.tar" ]; then
  command -v debootstrap >/dev/null || {
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
  }
  made="$(mktemp -d /var/tmp/kolovrat5-debootstrap.XXXXXX)"
  chmod 755 "$made"
  echo "Making a $suite root from $(mirror)"
  debootstrap --variant=minbase --include=git,ca-certificates,sudo "$suite" "$made" "$(mirror)" \
    >"$made.log" 2>&1 || { tail -20 "$made.log"; exit 1; }
  tar -C "$made" -cf "$cache/$suite.tar.part" .
  mv "$cache/$suite.tar.part" "$cache/$suite.tar"
  rm -rf "$made" "$made.log"
fi

root="$(mktemp -d /var/tmp/kolovrat5-"$suite".XXXXXX)"
# Everything that runs in the root ends with it, and nothing stays mounted.
cleanup() {
  local pid
  for pid in /proc/[0-9]*; do
    [ "$(readlink "$pid/root" 2>/dev/null)" = "$root" ] && kill -9 "${pid#/proc/}" 2>/dev/null
  done
  sleep 0.5
  umount -R "$root/proc" "$root/sys" "$root/dev" "$root/run" "$root/var/cache/apt/archives" \
    "$root/source" 2>/dev/null || true
  if ! grep -q " $root/" /proc/mounts; then
    rm -rf "$root"
  else
    echo "left mounted: $(grep " $root/" /proc/mounts | cut -d' ' -f2 | tr '\n' ' ')"
  fi
}
trap cleanup EXIT
tar -C "$root" -xf "$cache/$suite.tar"
chmod 755 "$root" # mktemp's 0700 would keep every user but root out of /
mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"
mount -t tmpfs tmpfs "$root/run"
mkdir -p "$root/source"
mount --bind "$cache/$suite-archives" "$root/var/cache/apt/archives"
mount --bind -o ro "$repository" "$root/source"
cp /etc/resolv.conf "$root/etc/resolv.conf"

# A user as a new player is: a home, sudo, and no locale.
chroot "$root" useradd --create-home --shell /bin/bash player
echo "player ALL=(ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/player"
chroot "$root" git -c safe.directory='*' clone -q /source /home/player/kolovrat5
chroot "$root" chown -R player:player /home/player/kolovrat5

# The names an installed Debian system's /etc/hosts gives, which debootstrap leaves out.
printf '127.0.0.1 localhost\n::1 localhost ip6-localhost ip6-loopback\n127.0.1.1 %s\n' \
  "$(hostname)" >>"$root/etc/hosts"
as_player() {
  chroot "$root" /usr/sbin/runuser -u player -- /usr/bin/env -i HOME=/home/player USER=player \
    LOGNAME=player SHELL=/bin/bash PATH=/usr/local/bin:/usr/bin:/bin CI=true KOLOVRAT_THROWAWAY_ROOT=1 \
    /bin/bash -c "cd ~/kolovrat5 && $1"
}
echo "Debian $(cat "$root/etc/debian_version") ($suite), as the user player, with no locale set:"
if [ $# -gt 0 ]; then
  for arch in "$@"; do
    as_player "bash scripts/cross_test.sh $arch"
  done
  exit 0
fi
# The run command first, as a player who only wants to play: it installs what building
# and running need and builds the game, which finds no display here and says so.
packages_before="$(chroot "$root" dpkg-query -W | wc -l)"
status=0
as_player 'bash scripts/run.sh' >"$root/run.log" 2>&1 || status=$?
if [ "$status" -ne 1 ] || ! grep -q "program potřebuje grafické sezení" "$root/run.log"; then
  tail -30 "$root/run.log"
  echo "the run command did not build and start the game (status $status)"
  exit 1
fi
echo "the run command installed $(($(chroot "$root" dpkg-query -W | wc -l) - packages_before)) packages and built and started the game"
grep -E "newly installed|^After this operation" "$root/run.log" || { echo "the run command did not say what it installs"; exit 1; }
# What only building needs can go again; what the built game runs on stays.
removable="$(chroot "$root" apt-get -s autoremove | sed -n 's/^Remv \([^ ]*\).*/\1/p')"
if ! grep -qx cmake <<<"$removable" || grep -q "^libqt6widgets6" <<<"$removable"; then
  echo "apt autoremove would take: $(tr '\n' ' ' <<<"$removable")"
  exit 1
fi
echo "apt autoremove would take $(wc -l <<<"$removable") packages, the game's libraries not among them"
as_player 'bash scripts/test.sh'
