#!/usr/bin/env bash
# Checks the package built by make-deb.sh: unpacked into a scratch root, the installed
# program finds its installed assets (no --assets) and draws the same title as the build
# folder's program; the launcher entry, the AppStream metadata and the package pass
# their validators (lintian with no errors).
set -euo pipefail
build=$(realpath "${1:-build}")
deb=$(ls "$build"/wardmedic_*_"$(dpkg --print-architecture)".deb)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "deb-test: $*" >&2; exit 1; }

dpkg-deb -x "$deb" "$root"
[ -x "$root/usr/games/wardmedic" ] || fail "no program in usr/games"
for f in usr/share/games/wardmedic/assets/common/hand.png usr/share/applications/net.wardmedic.WardMedic.desktop \
         usr/share/metainfo/net.wardmedic.WardMedic.metainfo.xml usr/share/man/man6/wardmedic.6.gz \
         usr/share/icons/hicolor/48x48/apps/wardmedic.png usr/share/icons/hicolor/512x512/apps/wardmedic.png \
         usr/share/icons/hicolor/scalable/apps/wardmedic.svg usr/share/doc/wardmedic/copyright; do
  [ -f "$root/$f" ] || fail "missing $f"
done

# The installed program, run from elsewhere, against the build folder's, same seed.
run() { (cd "$root" && "$1" --headless --seconds 2.5 --seed 1 --store "$root/$2.txt" --shot "$root/$2.png" >/dev/null 2>&1); }
run "$root/usr/games/wardmedic" installed
run "$build/wardmedic" built
cmp -s "$root/installed.png" "$root/built.png" || fail "the installed program's title differs from the build's"
(cd "$root" && "$root/usr/games/wardmedic" --headless --seconds 1 --store "$root/s.txt" 2>&1) | grep -q "cannot\|missing" \
  && fail "the installed program logged a missing asset"

desktop-file-validate "$root/usr/share/applications/net.wardmedic.WardMedic.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/net.wardmedic.WardMedic.metainfo.xml"
lintian --fail-on error --tag-display-limit 0 "$deb"
man -l "$root/usr/share/man/man6/wardmedic.6.gz" >/dev/null 2>&1 || true
echo "deb-test: $(basename "$deb") installs, starts and passes its checks"
