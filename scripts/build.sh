#!/usr/bin/env bash
# Installs what is missing and builds every format. With --package it makes the Debian package
# (build/release/vozoz_<version>_amd64.deb) and says how to install it; without, it installs the
# plug-ins and the app into this user's folders.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

package=0
case "${1:-}" in
    "") ;;
    --package) package=1 ;;
    *)
        echo "usage: $0 [--package]" >&2
        exit 2
        ;;
esac

"$root/scripts/install-deps.sh"
configure_and_build build/release -DCMAKE_BUILD_TYPE=Release

if [ "$package" -eq 1 ]; then
    cmake --build "$root/build/release" --target package
    deb="$(ls -t "$root"/build/release/vozoz_*_amd64.deb | head -n 1)"
    echo
    echo "The Debian package is $deb"
    echo "Install it with:  sudo apt install $deb"
    echo "Remove it with:   sudo apt remove vozoz"
    exit 0
fi

artefacts="$root/build/release/source/plugin/Vozoz_artefacts/Release"
vst3_dir="$HOME/.vst3"
lv2_dir="$HOME/.lv2"
bin_dir="$HOME/.local/bin"
mkdir -p "$vst3_dir" "$lv2_dir" "$bin_dir"

# Replace whole bundles so that no stale file of an older build is left inside.
rm -rf "$vst3_dir/Vozoz.vst3" "$lv2_dir/Vozoz.lv2"
cp -R "$artefacts/VST3/Vozoz.vst3" "$vst3_dir/"
cp -R "$artefacts/LV2/Vozoz.lv2" "$lv2_dir/"
# The factory presets where VST3 hosts look for the plug-in's presets.
vst3_presets="$vst3_dir/presets/ZQV/Vozoz"
mkdir -p "$vst3_presets"
cp "$artefacts/VST3 Presets/"*.vstpreset "$vst3_presets/"
install -m 755 "$artefacts/Standalone/Vozoz" "$bin_dir/Vozoz"

# The main job: render the built-in demo phrase with the command-line renderer.
demo="$root/build/vozoz-demo.wav"
"$root/build/release/tools/render/vozoz-render" "$demo"

echo
echo "Vozoz is installed:"
echo "  VST3:       $vst3_dir/Vozoz.vst3"
echo "  LV2:        $lv2_dir/Vozoz.lv2"
echo "  VST3 factory presets: $vst3_presets"
echo "  Standalone: $bin_dir/Vozoz"
echo "  Renderer:   $root/build/release/tools/render/vozoz-render (see --help)"
echo "The demo phrase is rendered to $demo"
