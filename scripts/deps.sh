#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
#   scripts/deps.sh run    what building and running the application needs
#   scripts/deps.sh test   the above, plus what the tests, benchmarks and fuzzers need
set -euo pipefail

# The one list of packages. Group "run": build and run. Group "test": tests only.
RUN_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-svg-dev libgif-dev libjpeg-dev libfontconfig-dev iso-flags-svg
    qtkeychain-qt6-dev libplist-utils
    fonts-dejavu-core fonts-noto-core fonts-noto-cjk
)
TEST_PACKAGES=(
    libgtest-dev libgmock-dev googletest libbenchmark-dev libplist-dev
    clang libclang-rt-14-dev clang-format universal-ctags
    squid apache2-utils dbus gnome-keyring
    xvfb libxcb1-dev libxcb-damage0-dev libxcb-xtest0-dev
)

mode="${1:-test}"
wanted=("${RUN_PACKAGES[@]}")
if [ "$mode" = "test" ]; then wanted+=("${TEST_PACKAGES[@]}"); fi

missing=()
for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
