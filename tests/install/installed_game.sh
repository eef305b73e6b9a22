#!/usr/bin/env bash
# Installs the game into a scratch prefix, starts it from another folder, moves the prefix and
# starts it again, then checks each start-up message against the installed game.
#   installed_game.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$(dirname "$0")/messages.sh"

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
app_id=com.tintalino.pikuro
for f in bin/pikuro share/pikuro/assets/manifest.txt share/pikuro/assets/CREDITS.md \
         share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
         share/icons/hicolor/48x48/apps/$app_id.png share/icons/hicolor/128x128/apps/$app_id.png \
         share/icons/hicolor/256x256/apps/$app_id.png share/icons/hicolor/scalable/apps/$app_id.svg \
         share/doc/pikuro/copyright; do
    [ -f "$scratch/prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
# Nothing but the game is installed.
extra=$(cd "$scratch/prefix/bin" && ls | grep -vx pikuro || true)
[ -z "$extra" ] || { echo "installed besides the game: $extra"; exit 1; }

mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere"
unset PIKURO_ASSETS
expect_start "$scratch/prefix/bin/pikuro" "$scratch/save"
mv "$scratch/prefix" "$scratch/moved"
expect_start "$scratch/moved/bin/pikuro" "$scratch/save"
check_messages "$scratch/moved/bin/pikuro" "$scratch/moved/share/pikuro/assets" "$version" "$scratch"
echo "installed game: all checks passed"
