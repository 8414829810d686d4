#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Pinwright need; only what is missing.
set -euo pipefail

packages=(
    cmake g++ make pkg-config python3
    qtbase5-dev qtbase5-dev-tools libqt5svg5-dev libqt5charts5-dev qttools5-dev qttools5-dev-tools
    libhidapi-dev libudev-dev
    gcc-arm-none-eabi binutils-arm-none-eabi libnewlib-arm-none-eabi libunicorn-dev libelf-dev
    fonts-wqy-microhei qttranslations5-l10n
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "setup: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
fi

echo "setup: installing ${missing[*]}"
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
