#!/usr/bin/env bash
# Builds the Debian package with dpkg-buildpackage twice, from two copies of the
# tracked tree that differ in path, umask, time zone, locale, home and job count, and
# requires the same bytes; checks it with lintian --pedantic and hardening-check; and
# runs its autopkgtest: installed, where this machine is a throwaway root
# (KOLOVRAT_THROWAWAY_ROOT=1), else on the package unpacked into a folder, so that
# nothing is installed or removed here. The package is left in build-package/.
#   scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source="$PWD"
work="$(mktemp -d /var/tmp/kolovrat5-package.XXXXXX)"
trap 'rm -rf "$work"' EXIT

copy_tree() { # FOLDER: the tracked files as they stand, and new ones not ignored
  mkdir -p "$1"
  git -C "$source" ls-files -z --cached --others --exclude-standard |
    (cd "$source" && xargs -0 tar --no-recursion -cf - 2>/dev/null) | tar -C "$1" -xf -
}
first="$work/first/kolovrat5"
second="$work/a/second/and/longer/path/kolovrat5-other"
copy_tree "$first"
copy_tree "$second"
# The upstream tarball: the tree without debian/, as debian/README.source makes it
# with git archive, here of the working tree as it stands.
version="$(dpkg-parsechangelog -l "$first/debian/changelog" -S Version)"
upstream="${version%-*}"
orig="kolovrat5_$upstream.orig.tar.gz"
tar -C "$first" --sort=name --mtime=@0 --owner=0 --group=0 --numeric-owner --exclude=./debian \
  --transform "s,^\.,kolovrat5-$upstream," -cf - . | gzip -n >"$work/first/$orig"
cp "$work/first/$orig" "$(dirname "$second")/$orig"

build() { # FOLDER UMASK TZ LOCALE JOBS
  local folder="$1" log="$1.log"
  mkdir -p "$work/home-$5"
  if ! (cd "$folder" && umask "$2" && env TZ="$3" LC_ALL="$4" HOME="$work/home-$5" \
    DEB_BUILD_OPTIONS="parallel=$5" dpkg-buildpackage -us -uc) >"$log" 2>&1; then
    tail -40 "$log"
    echo "dpkg-buildpackage failed in $folder"
    exit 1
  fi
}
start=$SECONDS
build "$first" 022 UTC C.UTF-8 "$(nproc)"
echo "the package built in $((SECONDS - start)) s"
build "$second" 077 Pacific/Kiritimati C 1

status=0
for deb in "$work"/first/*.deb "$work"/first/*.ddeb; do
  [ -e "$deb" ] || continue
  other="$(dirname "$second")/$(basename "$deb")"
  if cmp -s "$deb" "$other"; then
    echo "reproducible: $(basename "$deb") $(sha256sum <"$deb" | cut -c1-16)"
    continue
  fi
  status=1
  echo "NOT reproducible: $(basename "$deb")"
  mkdir -p "$work/x1" "$work/x2"
  dpkg-deb -R "$deb" "$work/x1" && dpkg-deb -R "$other" "$work/x2"
  diff -r "$work/x1" "$work/x2" | head -20 || true
  diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$other") | head -20 || true
done
[ "$status" -eq 0 ] || exit 1

changes="$work/first/kolovrat5_${version}_$(dpkg --print-architecture).changes"
deb="$work/first/kolovrat5_${version}_$(dpkg --print-architecture).deb"
# The game has no web site: lintian's AppStream check (Debian 13) warns that the
# metainfo names no homepage, and that warning is accepted by name. So is the
# Standards-Version newer than a release's lintian knows (Debian 12's knows 4.6.2).
accepted=()
if lintian-explain-tags appstream-metadata-validation-failed >/dev/null 2>&1; then
  accepted+=(appstream-metadata-validation-failed)
fi
# No ITP bug has been filed for the first upload yet: its sponsor files one.
accepted+=(initial-upload-closes-no-bugs)
standards="$(sed -n 's/^Standards-Version: //p' "$first/debian/control")"
if ! grep -q "\"version\" *: *\"$standards" /usr/share/lintian/data/debian-policy/releases.json; then
  accepted+=(newer-standards-version)
fi
[ ${#accepted[@]} -eq 0 ] || accepted=(--suppress-tags "$(IFS=,; echo "${accepted[*]}")")
lintian_status=0
said="$(lintian --pedantic --fail-on error,warning "${accepted[@]}" "$changes" 2>&1)" ||
  lintian_status=$?
grep -v "running with root privileges" <<<"$said" || true
[ "$lintian_status" -eq 0 ] || { echo "lintian found errors or warnings"; exit 1; }
echo "lintian --pedantic: no error or warning"

unpacked="$work/unpacked"
dpkg-deb -x "$deb" "$unpacked"
# Required: PIE, stack protector, fortify, RELRO and bindnow, each "yes". Control-flow
# and branch protection are shown, not required: Debian 13's checker finds neither in
# the program, although dpkg 1.22 asks for them.
hardening="$(hardening-check "$unpacked/usr/lib/games/kolovrat5/Project1" || true)"
echo "$hardening"
for feature in "Position Independent Executable" "Stack protected" "Fortify Source functions" \
  "Read-only relocations" "Immediate binding"; do
  grep -q "^ $feature: yes" <<<"$hardening" || { echo "not hardened: $feature"; exit 1; }
done
(umask 077 && dpkg-deb -c "$deb") | awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" {print; bad=1} END {exit bad}' ||
  { echo "folders in the package without mode 0755"; exit 1; }

if [ "${KOLOVRAT_THROWAWAY_ROOT:-}" = 1 ]; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" autopkgtest "$deb" "$first" -- null
else
  PATH="$unpacked/usr/games:$PATH" bash "$first/debian/tests/starts-from-any-folder"
fi

rm -rf build-package
mkdir build-package
cp "$work"/first/kolovrat5?* build-package/
echo "package: build-package/$(basename "$deb")"
