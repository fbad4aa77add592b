#!/usr/bin/env bash
# Builds the Debian package for another architecture on this one (ARCH: a 32-bit or
# big-endian one, such as armhf or s390x) and runs the tests that need no display
# under qemu-user, called directly: nothing is registered with the kernel. The
# machine's apt must serve the same versions for both architectures, as one Debian
# mirror does; a throwaway root is the place for it, as ARCH's packages are installed.
#   scripts/cross_test.sh ARCH
set -euo pipefail
cd "$(dirname "$0")/.."
arch="$1"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
start=$SECONDS
"${sudo[@]}" dpkg --add-architecture "$arch"
"${sudo[@]}" apt-get update -qq
# What building for ARCH needs, from debian/control, and the emulator.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -qq -a "$arch" ./ >/dev/null
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  "crossbuild-essential-$arch" qemu-user-static >/dev/null
echo "$arch: what the build needs installed in $((SECONDS - start)) s"

work="$(mktemp -d /var/tmp/kolovrat5-cross.XXXXXX)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/kolovrat5"
git ls-files -z --cached --others --exclude-standard | xargs -0 tar --no-recursion -cf - |
  tar -C "$work/kolovrat5" -xf -
# Built with warnings as errors, as CI builds everything; the build runs the tests that
# need no display, under the emulator debian/rules finds.
start=$SECONDS
log="$work/build.log"
(cd "$work/kolovrat5" && DEB_CXXFLAGS_APPEND=-Werror dpkg-buildpackage -a "$arch" -b -us -uc -j"$(nproc)") >"$log" 2>&1 ||
  { grep -A30 "tests failed out of\|error:" "$log" | tail -60; echo "$arch: the package did not build"; exit 1; }
counts="$(sed -n 's/^100% tests passed, 0 tests failed out of \([0-9]*\)$/\1/p' "$log")"
skipped="$(sed -n '/The following tests did not run:/,/^$/p' "$log" | grep -c "(Skipped)" || true)"
[ -n "$counts" ] || { tail -20 "$log"; echo "$arch: the build ran no tests"; exit 1; }
debs=("$work"/kolovrat5_*_"$arch".deb)
echo "$arch: built and tested in $((SECONDS - start)) s: ${debs[*]##*/}"
echo "tests: $((counts - skipped)) passed, 0 failed, $skipped skipped"
