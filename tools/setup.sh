#!/usr/bin/env bash
# Set-up, build and run for a Debian 12 machine.
#   tools/setup.sh run    install what is missing, build, start the journal
#   tools/setup.sh test   install what is missing, build with warnings as errors, run every test
#   tools/setup.sh packages   print the Debian packages the build and the tests use, one a line
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mode=${1:-run}
build=${SPROUT_BUILD_DIR:-$here/build}
case "$mode" in
  run|test|packages) ;;
  *)
    echo "usage: tools/setup.sh run|test|packages" >&2
    exit 2
    ;;
esac

# Every package the build and the tests use. Qt Charts' CMake package needs Qt OpenGL's, which qt6-charts-dev
# only recommends; JPEG pictures are read by Qt's own image plugin; the fonts stand in for the faces the
# windows name (Arial, Tahoma) so texts measure the same everywhere; Qt's Gui package reads the configuration
# of the SVG icon and image plugins whenever they are installed, so the SVG module is listed too. The journal
# opens libcurl (libcurl.so.4) and OpenSSL (libssl.so.3, libcrypto.so.3) only when first needed, so no
# program names them as a dependency: their run-time packages are listed themselves. The print tests read
# their PDFs back with poppler's pdftotext and pdftoppm.
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev qt6-svg-dev qt6-translations-l10n
  qt6-image-formats-plugins
  libswe-dev swe-data
  libcurl4-openssl-dev libssl-dev zlib1g-dev libcurl4 libssl3
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-liberation
  poppler-utils
)

if [ "$mode" = packages ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=${SPROUT_JOBS:-$(nproc)}
# The tests' build takes warnings as errors, as CI does; a start alone keeps whatever the build had.
werror=()
[ "$mode" = test ] && werror=(-DSPROUT_WERROR=ON)
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${werror[@]}"
cmake --build "$build" -j "$jobs"

case "$mode" in
  run)
    exec "$build/bin/ProjectSproutholdV2" "${@:2}"
    ;;
  test)
    cd "$build"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" --timeout 600
    ;;
esac
