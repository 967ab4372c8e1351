#!/usr/bin/env bash
# Sets up a machine for Quillmark and builds it: installs the Debian packages
# the build and the tests need (when any is missing), then configures and
# builds into build/ (or the folder given as the first argument; further
# arguments go to CMake). It also makes the Turkish locale, under which the
# tests check that letter case is compared the same in every locale, in
# UTF-8 and in its single-byte set, in which the tests read the system's
# own words for a failure (libc-l10n holds the system's translations).
#
#   setup.sh [--target NAME]... [build-folder [cmake options...]]
#
# --target builds only the named targets (run.sh builds only the editor);
# without it everything is built: the editor, the tests and the benchmarks.
# With CXX=clang++ the clang compiler and its sanitizer runtimes are
# installed as well. JOBS sets how many compile jobs run at once (default:
# one per processor).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
targets=()
while [ "${1:-}" = "--target" ]; do
  targets+=("$2")
  shift 2
done
build_dir=${1:-"$root/build"}
shift || true

packages=(
  g++ cmake make
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth
  locales libc-l10n
)
if [[ "${CXX:-}" == *clang* ]]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
for codeset in UTF-8 ISO-8859-9; do
  # locale -a names them in small letters without dashes: tr_TR.utf8, tr_TR.iso88599.
  short=$(tr -d '-' <<<"${codeset,,}")
  if ! grep -qix "tr_TR\.$short" <<<"$(locale -a)"; then
    echo "Making the locale tr_TR.$codeset"
    "${sudo[@]}" localedef -i tr_TR -f "$codeset" "tr_TR.$codeset"
  fi
done

cmake -S "$root" -B "$build_dir" "$@"
if ((${#targets[@]})); then
  cmake --build "$build_dir" -j"${JOBS:-$(nproc)}" --target "${targets[@]}"
else
  cmake --build "$build_dir" -j"${JOBS:-$(nproc)}"
fi
