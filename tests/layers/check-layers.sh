#!/usr/bin/env bash
# Keeps the layers pointing one way: every file under source/ may include only the folders its
# folder may use (the README's layout table), the folders built into vozoz_core include no GUI
# module of JUCE, and every source file of a folder is built into that folder's library.
# Usage: check-layers.sh <source folder>
set -euo pipefail

source_dir="${1:?usage: check-layers.sh <source folder>}"
cd "$source_dir"

# The folders of our own code each folder may include, besides itself.
declare -A may_use=(
    [engine]=""
    [state]="engine"
    [processor]="engine state"
    [look]=""
    [state/presetbar]="engine state look"
    [panels]="engine state processor look"
    [editor]="engine state state/presetbar processor look panels"
    [plugin]="engine state state/presetbar processor look panels editor"
)
gui_free=" engine state processor "
gui_modules='juce_gui_basics|juce_gui_extra|juce_graphics|juce_opengl|juce_audio_utils'

# The library each folder builds into.
declare -A library=(
    [engine]=vozoz_core_objects [state]=vozoz_core_objects [processor]=vozoz_core_objects
    [look]=vozoz_gui_objects [state/presetbar]=vozoz_gui_objects [panels]=vozoz_gui_objects
    [editor]=vozoz_gui_objects
)

failures=0
fail()
{
    echo "$*" >&2
    failures=$((failures + 1))
}

# Sets `used` to the folder of one of our includes ("state/presetbar/X.h" -> state/presetbar),
# or to nothing for a header from elsewhere (JUCE, the system).
layer_of()
{
    case "$1" in
        state/presetbar/*) used=state/presetbar ;;
        engine/* | state/* | processor/* | look/* | panels/* | editor/* | plugin/*) used="${1%%/*}" ;;
        *) used="" ;;
    esac
}

while IFS= read -r file; do
    folder="${file%/*}"
    [[ -v "may_use[$folder]" ]] || { fail "$file: in a folder with no layer rule ($folder)"; continue; }
    while IFS= read -r line; do
        [[ "$line" =~ include[[:space:]]*[\<\"]([^\>\"]+) ]] || continue
        path="${BASH_REMATCH[1]}"
        case "$path" in
            *../*) fail "$file: includes $path through a parent folder"; continue ;;
            presetbar/*) path="state/$path" ;; # from a file in state/, relative to it
        esac
        layer_of "$path"
        if [[ -n "$used" && "$used" != "$folder" && " ${may_use[$folder]} " != *" $used "* ]]; then
            fail "$file: includes $path, but $folder may not use $used"
        fi
        if [[ "$gui_free" == *" $folder "* && "$path" =~ ^($gui_modules)/ ]]; then
            fail "$file: includes $path, but $folder builds into vozoz_core, which has no GUI"
        fi
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(find engine state processor look panels editor plugin -type f \
             \( -name '*.h' -o -name '*.cpp' -o -name '*.mm' \) | sort)

# The sources each library lists in CMakeLists.txt, one path a line.
sources_of()
{
    sed -n "/^add_library($1 /,/)/p" CMakeLists.txt | grep -oE '[A-Za-z_/]+\.(cpp|mm)' || true
    # Sources added to the library elsewhere in the file (platform code).
    grep -oE "target_sources\($1 PRIVATE [A-Za-z_/.]+" CMakeLists.txt | awk '{ print $3 }' || true
}

declare -A built_into=()
for lib in vozoz_core_objects vozoz_gui_objects; do
    while IFS= read -r source; do
        built_into[$source]=$lib
        folder="${source%/*}"
        [[ "${library[$folder]:-}" == "$lib" ]] ||
            fail "CMakeLists.txt: $source is built into $lib, but $folder builds into ${library[$folder]:-no library}"
    done < <(sources_of "$lib")
done
while IFS= read -r source; do
    folder="${source%/*}"
    [[ "${built_into[$source]:-}" == "${library[$folder]}" ]] ||
        fail "CMakeLists.txt: $source is not built into ${library[$folder]}"
done < <(find engine state processor look panels editor -type f \( -name '*.cpp' -o -name '*.mm' \) | sort)

if ((failures > 0)); then
    echo "$failures layer rule(s) broken" >&2
    exit 1
fi
echo "layers: every include and every source file is where its folder allows"
