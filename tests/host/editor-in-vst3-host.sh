#!/usr/bin/env bash
# Opens the built VST3's editor in a JUCE-based host (vozoz-editor-host) under a private X
# server: the editor must appear at its size, fold its panels out and back with the window
# following, close when the host deletes it and open again in the same plug-in instance.
# Usage: editor-in-vst3-host.sh HOST-PROGRAM VST3-BUNDLE SCREENSHOT-FOLDER
# shellcheck source=SCRIPTDIR/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"

[ $# -eq 3 ] || xs_fail "usage: $0 HOST-PROGRAM VST3-BUNDLE SCREENSHOT-FOLDER"
host="$(realpath "$1")"
bundle="$(realpath "$2")"
screenshots="$3"
window_name='^Vozoz editor host$'

xs_begin
xs_start_x
editor_size="$(xs_z 770) $(xs_z 360)"

# The host reads its commands from a pipe that stays open for the whole run.
commands="$xs_dir/commands"
log="$xs_dir/host.log"
mkfifo "$commands"
"$host" "$bundle" <"$commands" >"$log" 2>&1 &
host_pid=$!
xs_track "$host_pid"
exec 4>"$commands"

send()
{
    echo "$1" >&4
}

# Waits until the host has written the line $1 to its log $2 times (once if not given).
expect_report()
{
    local times="${2:-1}"
    local deadline=$((SECONDS + 20))
    while [ "$(grep -cx "$1" "$log" || true)" -lt "$times" ]; do
        xs_alive "$host_pid" "the host"
        [ $SECONDS -lt $deadline ] || xs_fail "the host did not report '$1': $(cat "$log")"
        sleep 0.2
    done
}

open_editor()
{
    window="$(xs_wait_window "$window_name" 30 "$host_pid")" ||
        xs_fail "the host showed no window: $(cat "$log")"
    xs_wait_size "$window" "$editor_size" 10
}

expect_report "opened $editor_size"
open_editor
xs_log "editor window $window, $editor_size"
xs_screenshot "$window" "$screenshots/vst3-host-editor.png"
xs_exercise_panels "$window" 0 0 0 0 "$screenshots/vst3-host"

send close
expect_report closed
sleep 0.5
if xdotool search --onlyvisible --name "$window_name" >/dev/null 2>&1; then
    xs_fail "the editor's window stayed after the host closed it"
fi
xs_alive "$host_pid" "the host"

send open
expect_report "opened $editor_size" 2
open_editor
xs_screenshot "$window" "$screenshots/vst3-host-editor-reopened.png"

send quit
status=0
wait "$host_pid" || status=$?
xs_untrack "$host_pid"
[ "$status" -eq 0 ] || xs_fail "the host ended with status $status: $(cat "$log")"
xs_log "VST3 in a JUCE host: editor shown, panels folded out and back, closed and reopened"
