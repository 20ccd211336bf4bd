#!/usr/bin/env bash
# Set-up, build and run for a Debian 12 machine.
#   tools/setup.sh run    install what the two programs need to build and run, build them, start the journal
#   tools/setup.sh test   install that and what the tests need, build everything with warnings as errors (and
#                         the fuzz targets, with clang, in build-fuzz/), run every test
#   tools/setup.sh packages   print every Debian package the build and the tests use, one a line
#   tools/setup.sh packages run   only those of the two programs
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

# Every package the build and the tests use, in one list (tools read it as written). Qt Charts' CMake package
# needs Qt OpenGL's, which qt6-charts-dev only recommends; JPEG pictures are read by Qt's own image plugin; the
# fonts stand in for the faces the windows name (Arial, Tahoma) so texts measure the same everywhere; Qt's Gui
# package reads the configuration of the SVG icon and image plugins whenever they are installed, so the SVG
# module is listed too. The journal opens libcurl (libcurl.so.4) and OpenSSL (libssl.so.3, libcrypto.so.3) only
# when first needed, so no program names them as a dependency: their run-time packages are listed themselves.
# The download's launcher progress goes over the session bus (Qt D-Bus). The print tests read their PDFs back
# with poppler's pdftotext and pdftoppm. The suite runs a second time under the users' own Russian locale, which
# `locales` builds when the machine has not got it. The launcher progress's test starts a session bus of its
# own with dbus-daemon. The tests check the desktop entries with desktop-file-validate; the test command also
# compiles and links the fuzz targets, with clang and its libFuzzer and sanitizer run-times.
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev qt6-svg-dev qt6-translations-l10n
  qt6-image-formats-plugins libqt6dbus6
  libswe-dev swe-data
  libcurl4-openssl-dev libssl-dev zlib1g-dev libcurl4 libssl3
  fonts-dejavu-core fonts-liberation
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils locales dbus-daemon
  desktop-file-utils clang libclang-rt-14-dev
)
# Of those, the ones only the tests and benchmarks need: a start of the two programs goes without them.
test_only_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils locales dbus-daemon
  desktop-file-utils clang libclang-rt-14-dev
)
if [ "$mode" = run ] || { [ "$mode" = packages ] && [ "${2:-}" = run ]; }; then
  kept=()
  for p in "${packages[@]}"; do
    [[ " ${test_only_packages[*]} " == *" $p "* ]] || kept+=("$p")
  done
  packages=("${kept[@]}")
fi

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
# A start builds neither tests nor benchmarks, so it needs none of their packages; `test` turns them on again
# in the same build folder.
parts=(-DSPROUT_TESTS=OFF -DSPROUT_BENCH=OFF)
[ "$mode" = test ] && parts=(-DSPROUT_TESTS=ON -DSPROUT_BENCH=ON)
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${werror[@]}" "${parts[@]}"
if [ "$mode" = run ]; then
  # Only the two programs, the libraries the journal opens and the install's helper (cmake --install runs it).
  cmake --build "$build" -j "$jobs" --target ProjectSproutholdV2 Metrovine sprouthold_charts sprouthold_print \
    sprout_desktop_files
else
  cmake --build "$build" -j "$jobs"
  # The fuzz targets are compiled and linked (not run) in a build of their own, with clang, so that they keep
  # up with the libraries; tools/fuzz.sh runs them.
  fuzz_build=${SPROUT_FUZZ_BUILD_DIR:-$here/build-fuzz}
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  cmake -S "$here" -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPROUT_FUZZ=ON -DSPROUT_BENCH=OFF \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang "${launcher[@]}"
  cmake --build "$fuzz_build" -j "$jobs" --target sprout_fuzz_all
fi

# Makes a locale when the machine has not got it; a run under a missing locale would quietly be a run under C.
ensure_locale() {
  local name=$1 # e.g. ru_RU.UTF-8
  local plain=${name%%.*}
  if ! locale -a 2>/dev/null | grep -qix "${plain}.utf-\?8"; then
    echo "Generating the locale $name"
    local sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    if [ -f /etc/locale.gen ] && command -v locale-gen >/dev/null; then
      # Through locale.gen, so that a later locale-gen (an upgrade of libc) keeps it.
      grep -qx "$name UTF-8" /etc/locale.gen || echo "$name UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
      "${sudo_cmd[@]}" locale-gen --keep-existing # others made by hand stay
    else
      "${sudo_cmd[@]}" localedef -i "$plain" -f UTF-8 "$name"
    fi
  fi
}

# The suite under one more locale, made beforehand by ensure_locale; the test programs themselves refuse to
# run when it is not in effect (SPROUT_TEST_LOCALE), and this check says so once, first.
run_suite_under() {
  local name=$1
  local point
  point=$(LC_ALL=$name locale decimal_point 2>/dev/null || true)
  if [ "$point" != "," ]; then
    echo "The locale $name is not in effect here (its decimal point reads '$point'): the suite cannot run under it" >&2
    return 1
  fi
  echo "The whole suite again under $name"
  LANG=$name LC_ALL=$name SPROUT_TEST_LOCALE=$name QT_QPA_PLATFORM=offscreen \
    ctest --output-on-failure -j "$jobs" --timeout 600
}

case "$mode" in
  run)
    exec "$build/bin/ProjectSproutholdV2" "${@:2}"
    ;;
  test)
    cd "$build"
    second=${SPROUT_SECOND_LOCALE:-ru_RU.UTF-8}
    # Made first: some tests of the first run switch to it themselves.
    ensure_locale "$second"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" --timeout 600
    # The users run a Russian desktop: numbers, dates and sorting must not change with it.
    run_suite_under "$second"
    ;;
esac

# The sanitizer round of the test command: the whole suite once more, built with AddressSanitizer and UBSan
# (and so LeakSanitizer at every test's end) in a build of its own, build-asan/ (SPROUT_ASAN_BUILD_DIR);
# every test stops at its first report. Its programs read tools/sanitizers by themselves.
if [ "$mode" = test ]; then
  asan_build=${SPROUT_ASAN_BUILD_DIR:-$here/build-asan}
  cmake -S "$here" -B "$asan_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPROUT_ASAN=ON -DSPROUT_BENCH=OFF \
    "${launcher[@]}"
  cmake --build "$asan_build" -j "$jobs"
  echo "The whole suite again under AddressSanitizer, UBSan and LeakSanitizer"
  cd "$asan_build"
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" --timeout 1200
fi
