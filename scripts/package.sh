#!/usr/bin/env bash
# Builds the Debian package (build/package/quellorbits_<version>_<arch>.deb) from an optimised build
# of the game alone, checks what it declares and holds, and plays the unpacked binary headless
# from / with a scratch save folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset package > /dev/null
cmake --build --preset package -j "$(nproc)"
rm -f build/package/quellorbits_*.deb
(cd build/package && cpack -G DEB > cpack.log) || { cat build/package/cpack.log; exit 1; }
deb=$(ls build/package/quellorbits_*.deb)
version=$(./build/package/src/app/quellorbits --version | cut -d' ' -f2)
case "$deb" in
  *"quellorbits_${version}_"*.deb) ;;
  *) echo "package: $deb does not carry the version $version" >&2; exit 1 ;;
esac

fail() { echo "package: $*" >&2; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
for p in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 fonts-noto-cjk \
         libtbb12 libcurl4 libssl3 zlib1g libc6 libstdc++6; do
  tr ',' '\n' <<< "$depends" | sed 's/^ *//; s/ .*//' | grep -qxF "$p" || fail "Depends lacks $p: $depends"
done
contents=$(dpkg-deb --contents "$deb")
for f in ./usr/bin/quellorbits ./usr/share/quellorbits/Assets/ ./usr/share/applications/quellorbits.desktop \
         ./usr/share/icons/hicolor/scalable/apps/quellorbits.svg ./usr/share/icons/hicolor/48x48/apps/quellorbits.png \
         ./usr/share/icons/hicolor/256x256/apps/quellorbits.png; do
  grep -qF " $f" <<< "$contents" || fail "$f is not in the package"
done
desktop-file-validate packaging/quellorbits.desktop || fail "the desktop entry does not validate"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
(cd / && "$work/root/usr/bin/quellorbits" --headless --frames 300 --save-dir "$work/save") > "$work/out.txt" ||
  fail "the packaged binary did not reach the hall headless"
grep -q '^{"save":{.*},"saved":true}$' "$work/out.txt" || fail "the packaged binary printed no saved record"
echo "package: $deb ($(du -h "$deb" | cut -f1)) passed"
