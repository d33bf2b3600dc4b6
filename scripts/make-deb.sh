#!/usr/bin/env bash
# Builds BUILD/wardmedic_<version>_<arch>.deb from an already built BUILD folder:
# installs it into a staging root under /usr, computes the dependencies on the shared
# libraries the program links with dpkg-shlibdeps, and packs it with dpkg-deb.
set -euo pipefail
build=$(realpath "${1:-build}")
src=$(cd "$(dirname "$0")/.." && pwd)
version=$("$build/wardmedic" --version | awk '{print $2}')
arch=$(dpkg --print-architecture)
stage="$build/deb-root"
deb="$build/wardmedic_${version}_${arch}.deb"

rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr --strip >/dev/null
# Plain modes whatever the umask: folders and the program 755, everything else 644.
find "$stage" -type d -exec chmod 755 {} +
find "$stage" -type f -exec chmod 644 {} +
chmod 755 "$stage/usr/games/wardmedic"

# dpkg-shlibdeps reads a source package's control file; a minimal one is enough.
shl="$build/deb-shlibs"
rm -rf "$shl" && mkdir -p "$shl/debian"
printf 'Source: wardmedic\n\nPackage: wardmedic\nArchitecture: any\n' >"$shl/debian/control"
depends=$(cd "$shl" && dpkg-shlibdeps -O -e"$stage/usr/games/wardmedic" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "make-deb: dpkg-shlibdeps found no dependencies" >&2; exit 1; }

mkdir -p "$stage/DEBIAN"
size=$(du -sk --exclude=DEBIAN "$stage" | cut -f1)
cat >"$stage/DEBIAN/control" <<CONTROL
Package: wardmedic
Version: $version
Architecture: $arch
Maintainer: The Ward Medic developers <games@quillbeck.example>
Installed-Size: $size
Depends: $depends
Section: games
Priority: optional
Homepage: https://quillbeck.example/wardmedic
Description: hospital doctor game for young children
 A touch game for young children in which the player is a hospital doctor.
 Three patients come in with chest pain, ear ache and breathing trouble. For
 each one the child watches a short dialogue, examines the patient with a tray
 of instruments and an x-ray, and treats them in hands-on scenes. Three short
 arcade games open the cases; a dress-up room, a medication room and a
 celebration complete it. No network, no advertisements, no purchases.
CONTROL
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
chmod 644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "$deb"
