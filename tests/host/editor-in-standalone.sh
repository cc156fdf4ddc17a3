#!/usr/bin/env bash
# Opens the built Standalone app under a private X server: its window must show the editor at
# its size, stay cheap while idle, follow the editor's fold-out panels and quit through its
# close button; started a second time (with the settings the first run saved) it must show the
# editor again.
# Usage: editor-in-standalone.sh APP SCREENSHOT-FOLDER
#
# VOZOZ_IDLE_SECONDS (default 10) sets how long the idle CPU time is measured;
# VOZOZ_IDLE_CPU_LIMIT (default 10, percent of one core) is the figure that fails the run. The
# limit catches an editor that never rests; the figure itself is printed.
# shellcheck source=SCRIPTDIR/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"

[ $# -eq 2 ] || xs_fail "usage: $0 APP SCREENSHOT-FOLDER"
app="$(realpath "$1")"
screenshots="$2"
idle_seconds="${VOZOZ_IDLE_SECONDS:-10}"
idle_limit="${VOZOZ_IDLE_CPU_LIMIT:-10}"

# JUCE's standalone window draws its own frame: a 26-pixel title bar and a 1-pixel border.
frame_w=2
frame_h=28
editor_x=1
editor_y=27

xs_begin
xs_start_x
editor_width="$(xs_z 770)"
window_size="$((editor_width + frame_w)) $(($(xs_z 360) + frame_h))"

# Starts the app and waits for its window; sets app_pid and window.
start_app()
{
    "$app" >"$1" 2>&1 </dev/null &
    app_pid=$!
    xs_track "$app_pid"
    window="$(xs_wait_window '^Vozoz$' 30 "$app_pid")" || xs_fail "the app showed no window: $(cat "$1")"
    xs_wait_size "$window" "$window_size" 10
}

# CPU time (user and system) of a process in clock ticks.
cpu_ticks()
{
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}

measure_idle_cpu()
{
    sleep 2 # let start-up work settle
    local ticks_per_second before after
    ticks_per_second="$(getconf CLK_TCK)"
    before="$(cpu_ticks "$app_pid")"
    sleep "$idle_seconds"
    xs_alive "$app_pid" "the app"
    after="$(cpu_ticks "$app_pid")"
    local percent
    percent="$(awk -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$idle_seconds" \
        'BEGIN { printf "%.2f", 100 * t / hz / s }')"
    xs_log "idle CPU with the editor open: $percent % of one core over $idle_seconds s"
    awk -v p="$percent" -v limit="$idle_limit" 'BEGIN { exit !(p <= limit) }' ||
        xs_fail "the idle editor takes $percent % of a core (limit $idle_limit %)"
}

# Clicks the close button of JUCE's title bar and checks that the app ends cleanly.
close_app()
{
    xs_click "$window" $((editor_width + frame_w - 12)) 13
    local status=0 waited=0
    while kill -0 "$app_pid" 2>/dev/null && [ $waited -lt 100 ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    kill -0 "$app_pid" 2>/dev/null && xs_fail "the app did not quit from its close button"
    wait "$app_pid" || status=$?
    xs_untrack "$app_pid"
    [ "$status" -eq 0 ] || xs_fail "the app ended with status $status: $(cat "$1")"
}

start_app "$xs_dir/first.log"
xs_log "app window $window, $window_size"
xs_screenshot "$window" "$screenshots/standalone-editor.png"
measure_idle_cpu
xs_exercise_panels "$window" "$editor_x" "$editor_y" "$frame_w" "$frame_h" "$screenshots/standalone"
xs_alive "$app_pid" "the app"
close_app "$xs_dir/first.log"

start_app "$xs_dir/reopened.log"
xs_screenshot "$window" "$screenshots/standalone-editor-reopened.png"
close_app "$xs_dir/reopened.log"
xs_log "Standalone: editor shown, panels folded out and back, closed and reopened"
