#!/usr/bin/env bash
# Makes the .deb with CPack, checks its dependencies and contents, unpacks it into a scratch
# root and starts the game from there, from another folder.
#   deb_package.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$(dirname "$0")/messages.sh"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/out/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libc6 libstdc++6; do
    grep -q "\b$lib\b" <<< "$depends" || { echo "the package does not depend on $lib: $depends"; exit 1; }
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || { echo "not in the games section"; exit 1; }
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/pikuro ./usr/share/pikuro/assets/manifest.txt ./usr/share/applications/com.tintalino.pikuro.desktop \
         ./usr/share/metainfo/com.tintalino.pikuro.metainfo.xml ./usr/share/doc/pikuro/copyright; do
    grep -q " $f\$" <<< "$contents" || { echo "not in the package: $f"; exit 1; }
done

dpkg -x "$deb" "$scratch/root"
mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere"
unset PIKURO_ASSETS
expect_start "$scratch/root/usr/bin/pikuro" "$scratch/save"
echo "package $(basename "$deb"): depends on $depends; all checks passed"
