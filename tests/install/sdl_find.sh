#!/usr/bin/env bash
# Configures the game alone in a scratch folder with PIKURO_SDL_FIND=MODE and checks how SDL2
# was found.
#   sdl_find.sh SOURCE_DIR MODE EXPECTED   (EXPECTED: "CMake packages" or "pkg-config")
set -euo pipefail
source_dir=$1 mode=$2 expected=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake -S "$source_dir" -B "$scratch" -DPIKURO_SDL_FIND="$mode" -DPIKURO_TESTS=OFF -DPIKURO_BENCH=OFF \
    -DPIKURO_TOOLS=OFF -DPIKURO_ASSET_CHECKS=OFF >"$scratch/configure.log" 2>&1 ||
    { cat "$scratch/configure.log"; exit 1; }
grep -qF "SDL2 found through $expected" "$scratch/configure.log" ||
    { echo "not found through $expected:"; grep "SDL2 found" "$scratch/configure.log"; exit 1; }
echo "PIKURO_SDL_FIND=$mode: SDL2 found through $expected"
