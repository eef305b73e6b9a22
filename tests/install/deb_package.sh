#!/usr/bin/env bash
# Makes the two .deb files with CPack (the game, and its data for every architecture), checks
# their dependencies and contents and what lintian says of them, unpacks them into a scratch
# root and starts the game from there, from another folder.
#   deb_package.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$(dirname "$0")/messages.sh"

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; exit 1; }
game=$(ls "$scratch"/out/pikuro_*.deb) data=$(ls "$scratch"/out/pikuro-data_*_all.deb)
depends=$(dpkg-deb -f "$game" Depends)
version=$(dpkg-deb -f "$game" Version)
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libc6 libstdc++6; do
    grep -q "\b$lib\b" <<< "$depends" || { echo "the game does not depend on $lib: $depends"; exit 1; }
done
grep -qF "pikuro-data (= $version)" <<< "$depends" || { echo "the game does not depend on its data: $depends"; exit 1; }
for deb in "$game" "$data"; do
    [ "$(dpkg-deb -f "$deb" Section)" = education ] || { echo "$deb: not in the education section"; exit 1; }
done
# package | file it must hold
expected=(
    "$game|./usr/bin/pikuro" "$game|./usr/share/applications/com.tintalino.pikuro.desktop"
    "$game|./usr/share/metainfo/com.tintalino.pikuro.metainfo.xml" "$game|./usr/share/man/man6/pikuro.6.gz"
    "$game|./usr/share/doc/pikuro/copyright" "$game|./usr/share/doc/pikuro/changelog.Debian.gz"
    "$game|./usr/share/doc/pikuro/changelog.gz"
    "$data|./usr/share/pikuro/assets/manifest.txt" "$data|./usr/share/doc/pikuro-data/copyright"
    "$data|./usr/share/doc/pikuro-data/changelog.Debian.gz"
)
for row in "${expected[@]}"; do
    IFS='|' read -r deb f <<< "$row"
    grep -q " $f\$" <<< "$(dpkg-deb -c "$deb")" || { echo "not in $(basename "$deb"): $f"; exit 1; }
done
if grep -q "/usr/share/pikuro/" <<< "$(dpkg-deb -c "$game")"; then echo "assets in the game's package"; exit 1; fi
# The copyright file names each credited asset; GPL texts are Debian's common licences.
copyright=$(dpkg-deb --fsys-tarfile "$data" | tar -xO ./usr/share/doc/pikuro-data/copyright)
grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" <<< "$copyright" ||
    { echo "the copyright file is not machine-readable"; exit 1; }
grep -qF "/usr/share/common-licenses/GPL-3" <<< "$copyright" || { echo "no pointer to the GPL's text"; exit 1; }

# lintian: no error and no warning (what it reports on purpose is overridden, with reasons).
if command -v lintian >/dev/null; then
    lintian --pedantic --fail-on error,warning "$game" "$data" 2>/dev/null >"$scratch/lintian.log" ||
        { echo "lintian:"; cat "$scratch/lintian.log"; exit 1; }
fi

dpkg -x "$game" "$scratch/root"
dpkg -x "$data" "$scratch/root"
mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere"
unset PIKURO_ASSETS
expect_start "$scratch/root/usr/bin/pikuro" "$scratch/save"
echo "packages $(basename "$game") and $(basename "$data"): depends on $depends; all checks passed"
