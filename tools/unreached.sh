#!/usr/bin/env bash
# Prints the functions of the project's own libraries that a program never reaches: the program is linked
# with each function in a section of its own and the linker's garbage collection on, and every section it
# drops is one no path from main() reaches. For review: a function listed here is either dead, or reached
# only from tests, benches or fuzz targets.
#   tools/unreached.sh [PROGRAM ...]   (default: ProjectSproutholdV2 Metrovine)
# The build lands in build-unreached/ (SPROUT_UNREACHED_BUILD_DIR chooses another folder).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${SPROUT_UNREACHED_BUILD_DIR:-$here/build-unreached}
programs=("$@")
[ ${#programs[@]} -eq 0 ] && programs=(ProjectSproutholdV2 Metrovine)

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPROUT_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-ffunction-sections -fdata-sections" >/dev/null
for program in "${programs[@]}"; do
  # Relinked every time, so that the linker prints what it drops.
  rm -f "$build/bin/$program"
  cmake --build "$build" --target "$program" -- -v >/dev/null 2>&1 || {
    echo "the build of $program failed; run: cmake --build $build --target $program" >&2
    exit 1
  }
  # The link line as the build runs it (": && c++ ... && :"), without its no-op ends.
  link=$(cd "$build" && ninja -t commands "bin/$program" | tail -n 1 | sed 's/^: && //; s/ && :$//')
  echo "== $program"
  (cd "$build" && eval "$link -Wl,--gc-sections -Wl,--print-gc-sections" 2>&1 >/dev/null) |
    sed -n "s/.*removing unused section '\.text\.\([^']*\)' in file '\([^']*\)'.*/\1\t\2/p" |
    grep -v "^_GLOBAL__\|^\._" |
    while IFS=$'\t' read -r symbol file; do
      case "$file" in
        *platform/* | *engine/* | *ui/* | *converter/*) printf '%s\t%s\n' "$(c++filt "$symbol")" "${file##*/}" ;;
      esac
    done | grep -E '^(sprout|vykset)::' | grep -v '::~\|::qt_\|::staticMetaObject\|::metaObject\|::tr(' | sort -u
done
