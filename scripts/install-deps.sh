#!/usr/bin/env bash
# Installs the Debian packages that building and testing Vozoz needs, if any are missing.
set -euo pipefail

packages=(
    cmake ninja-build pkg-config ccache g++ git
    juce-modules-source
    libasound2-dev libfreetype-dev libfontconfig1-dev
    libx11-dev libxext-dev libxinerama-dev libxrandr-dev libxcursor-dev libxcomposite-dev libgl-dev
    libpng-dev libjpeg-dev zlib1g-dev
    # Preset names in scripts the embedded font lacks are drawn from installed fonts: Chinese and
    # Japanese from Noto CJK, emoji and symbols from Symbola (outlines; colour emoji are bitmaps,
    # which the font renderer cannot draw).
    fonts-noto-cjk fonts-symbola
    # Sung words: text to phonemes (optional; without it the words follow spelled rules).
    libespeak-ng-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    xvfb xauth xdotool imagemagick x11-utils
    # Window stacking is checked under a window manager.
    openbox
    # The editor in real hosts: Debian's LV2 host and a JACK server for it.
    jalv jackd2
    # lv2info: what LV2 hosts read from the bundle's metadata.
    lilv-utils
    # The Debian package: its dependencies (dpkg-shlibdeps), the renderer's manual page, the
    # patch to JUCE's LV2 wrapper, and Debian's checkers.
    dpkg-dev help2man patch lintian desktop-file-utils appstream
)
# Node.js and npm bring the pinned font package; a machine may already have them from elsewhere.
if ! command -v npm >/dev/null 2>&1; then
    packages+=(nodejs npm)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

install_fonts() {
    # The fonts come from a pinned npm package; the build checks their SHA-256.
    local fonts
    fonts="$(cd "$(dirname "${BASH_SOURCE[0]}")/../resources/fonts" && pwd)"
    if [ ! -d "$fonts/node_modules/@expo-google-fonts/josefin-sans" ]; then
        echo "Installing the pinned font package with npm"
        (cd "$fonts" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
    fi
}

if [ ${#missing[@]} -eq 0 ]; then
    install_fonts
    exit 0
fi

echo "Installing missing Debian packages: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
        as_root=(sudo)
    else
        echo "error: these packages are missing and installing them needs root:" >&2
        echo "    apt-get install ${missing[*]}" >&2
        exit 1
    fi
else
    as_root=()
fi

export DEBIAN_FRONTEND=noninteractive
# jackd2 asks whether to raise the real-time limits; the tests run JACK without real time.
if command -v debconf-set-selections >/dev/null 2>&1; then
    echo "jackd2 jackd/tweak_rt_limits boolean false" |
        "${as_root[@]+"${as_root[@]}"}" debconf-set-selections
fi
"${as_root[@]+"${as_root[@]}"}" apt-get update -qq
"${as_root[@]+"${as_root[@]}"}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

install_fonts
