#!/usr/bin/env bash
# As root, on a machine where the game may be installed for real (CI): makes the packages,
# checks them with lintian, installs them with apt, starts the game as its menu entry does,
# in a virtual X display, and removes them again.
#   apt_install.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
[ "$(id -u)" = 0 ] || { echo "apt_install.sh installs packages: run it as root"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; exit 1; }
# These are the packages a user gets: lintian finds no error and no warning in them.
lintian --pedantic --fail-on error,warning "$scratch"/out/*.deb 2>/dev/null
apt-get install -y -o DPkg::Lock::Timeout=300 "$scratch"/out/pikuro_*.deb "$scratch"/out/pikuro-data_*_all.deb >"$scratch/apt.log" 2>&1 ||
    { cat "$scratch/apt.log"; exit 1; }
trap 'apt-get remove -y -o DPkg::Lock::Timeout=300 pikuro pikuro-data >/dev/null 2>&1; rm -rf "$scratch"' EXIT

entry=/usr/share/applications/com.tintalino.pikuro.desktop
command=$(sed -n 's/^Exec=//p' "$entry")
[ -n "$command" ] || { echo "no Exec line in $entry"; exit 1; }
# The menu starts the game with the desktop's PATH, from the home folder; it must still run
# after 6 seconds (timeout's 124), and say at most that there is no sound card.
cd "$scratch"
rc=0
out=$(env -u PIKURO_ASSETS -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER HOME="$scratch" PATH=/usr/local/bin:/usr/bin:/bin \
    xvfb-run -a -s "-screen 0 1280x1200x24" timeout 6 $command 2>&1) || rc=$?
[ "$rc" = 124 ] || { echo "the game started from the menu entry ended (exit $rc): $out"; exit 1; }
if [ -n "$out" ] && { [ "$(wc -l <<< "$out")" != 1 ] || ! grep -q "^INFO: playing without sound" <<< "$out"; }; then
    echo "not quiet: $out"; exit 1
fi
[ -d "$scratch/.local/share/pikuro/pikuro" ] || { echo "no progress folder in the home folder"; exit 1; }
echo "installed with apt, started from the menu entry ($command): all checks passed"
