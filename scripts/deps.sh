# Installs the Debian packages that playing, or building and testing, need, when any is
# missing. Sourced by the other scripts: `pikuro_install_deps game` for the game alone,
# `pikuro_install_deps test` for everything a developer builds and runs.
pikuro_game_packages=(cmake g++ make pkg-config python3
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev)
# Tests, benchmarks, asset checks (python3, numpy, ffmpeg), packaging checks (appstream,
# desktop-file-utils; dpkg-dev and file for the .deb's library dependencies, lintian for
# its checks).
pikuro_test_packages=(python3 python3-numpy ffmpeg libgtest-dev libgmock-dev libbenchmark-dev
  appstream desktop-file-utils dpkg-dev file lintian)

# Measuring (scripts/bench, scripts/callgrind): a virtual display and valgrind.
pikuro_bench_packages=(xvfb xauth valgrind)

pikuro_install_deps() {
  local wanted=("${pikuro_game_packages[@]}")
  [ "${1:-test}" = game ] || wanted+=("${pikuro_test_packages[@]}")
  [ "${1:-test}" = bench ] && wanted+=("${pikuro_bench_packages[@]}")
  local missing=()
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
}
