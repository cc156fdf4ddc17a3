#!/usr/bin/env bash
# Checks a built Debian package of Vozoz: Debian's checkers (lintian, desktop-file-validate,
# appstreamcli), then its contents, unpacked into a scratch root: the files where hosts and
# desktops look for them, the plug-in found by lv2ls there, the renderer's manual page and the
# renderer itself run from there. Run as: check-package.sh <package.deb>
set -euo pipefail

deb="$(realpath "$1")"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "check-package: $*" >&2
    exit 1
}

echo "-- lintian"
# Errors fail the check; warnings and notes are printed. The ones the package keeps, and why,
# are in the README.
lintian --fail-on error --info "$deb"

dpkg-deb -x "$deb" "$scratch/root"
root="$scratch/root"

echo "-- desktop-file-validate and appstreamcli"
desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net --explain "$root"/usr/share/metainfo/*.metainfo.xml

echo "-- files"
expected=(
    usr/bin/vozoz
    usr/bin/vozoz-render
    usr/lib/vst3/Vozoz.vst3/Contents/x86_64-linux/Vozoz.so
    usr/lib/lv2/Vozoz.lv2/libVozoz.so
    usr/lib/lv2/Vozoz.lv2/manifest.ttl
    usr/lib/lv2/Vozoz.lv2/dsp.ttl
    usr/lib/lv2/Vozoz.lv2/ui.ttl
    usr/lib/lv2/Vozoz.lv2/presets.ttl
    usr/share/man/man1/vozoz.1.gz
    usr/share/man/man1/vozoz-render.1.gz
    usr/share/doc/vozoz/copyright
    usr/share/doc/vozoz/changelog.gz
)
for size in 16 24 32 48 64 128 256 512; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/vozoz.png")
done
for file in "${expected[@]}"; do
    [ -f "$root/$file" ] || fail "missing /$file"
done
vst3_presets="$(find "$root/usr/share/vst3/presets" -name '*.vstpreset' 2>/dev/null | wc -l)"
[ "$vst3_presets" -ge 32 ] || fail "only $vst3_presets VST3 factory presets"
# Nothing outside /usr, and no file a build machine would leave behind.
outside="$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)"
[ -z "$outside" ] || fail "files outside /usr: $outside"
for size in 16 24 32 48 64 128 256 512; do
    identify -format '%w %h' "$root/usr/share/icons/hicolor/${size}x${size}/apps/vozoz.png" |
        grep -qx "$size $size" || fail "the ${size}x${size} icon has another size"
done

echo "-- the plug-in found where it is installed"
LV2_PATH="$root/usr/lib/lv2" lv2ls | grep -qx "urn:zqv:vozoz" || fail "lv2ls does not list Vozoz"
lv2_presets="$(LV2_PATH="$root/usr/lib/lv2" lv2info urn:zqv:vozoz |
    awk '/^\tPresets:/ { inside = 1; next } inside && /^\t  +[^ ]/ { n++; next } { inside = 0 } END { print n + 0 }')"
[ "$lv2_presets" -ge 32 ] || fail "lv2info lists only $lv2_presets presets"

echo "-- the manual page and the renderer"
zcat "$root/usr/share/man/man1/vozoz-render.1.gz" | grep -q '^\.SS "exit status:"' ||
    fail "the manual page lacks the exit status"
zcat "$root/usr/share/man/man1/vozoz-render.1.gz" | grep -q 'quiet' ||
    fail "the manual page lacks --quiet"
"$root/usr/bin/vozoz-render" --version | grep -q '^vozoz-render ' || fail "vozoz-render --version"
"$root/usr/bin/vozoz-render" --quiet --tail 0 "$scratch/demo.wav"
[ -s "$scratch/demo.wav" ] || fail "the installed renderer wrote no WAV"

echo "check-package: $(basename "$deb") is fine"
