#!/usr/bin/env bash
# Makes the two screenshots that the README and the AppStream description show, with the
# screenshot tool of a developer build (scripts/test builds one):
#   packaging/make_screenshots.sh [BUILD_DIR]   (default build/dev)
# The menu once the splash is over; the first question of the easy level, its sound playing.
set -euo pipefail
cd "$(dirname "$0")/.."
shot=${1:-build/dev}/pikuro_screenshot
"$shot" --lang en shot 130 docs/menu.png tap 140 420 400 shot 470 docs/question.png
