#!/usr/bin/env bash
# Opens the built LV2 plug-in's editor in Debian's LV2 host jalv.gtk3, under a private X server
# and JACK server: the editor must appear at its size, fold its panels out and back with jalv's
# window following, and close with the host; then the host is started again and the editor
# reopened. Screenshots go to the given folder.
# Usage: editor-in-jalv.sh LV2-FOLDER PLUGIN-URI SCREENSHOT-FOLDER
# shellcheck source=SCRIPTDIR/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"

[ $# -eq 3 ] || xs_fail "usage: $0 LV2-FOLDER PLUGIN-URI SCREENSHOT-FOLDER"
lv2_folder="$(realpath "$1")"
uri="$2"
screenshots="$3"
xs_require jalv.gtk3 xprop
xs_begin
editor_width="$(xs_z 770)" editor_height="$(xs_z 360)"
editor_size="$editor_width $editor_height"
xs_start_x
xs_start_jack
export LV2_PATH="$lv2_folder"

# Starts jalv and waits for the plug-in's window inside jalv's; sets jalv_pid, top (jalv's
# window) and editor.
open_in_jalv()
{
    local log="$1"
    jalv.gtk3 --jack-name "vozoz-$$" "$uri" >"$log" 2>&1 </dev/null &
    jalv_pid=$!
    xs_track "$jalv_pid"
    top="$(xs_wait_window '^Vozoz$' 30 "$jalv_pid")" || xs_fail "jalv showed no window: $(cat "$log")"
    editor="$(xs_wait_child_of_size "$top" "$editor_size" 20)" ||
        xs_fail "no $editor_size editor inside jalv's window: $(xwininfo -id "$top" -tree)"
}

# The editor asks jalv for each new size through the LV2 resize feature. jalv's window is
# resizable by the user: it grows to what the editor asks, and when the editor shrinks it lowers
# its minimum size to the editor's but, as GTK does with resizable windows, keeps its width until
# the user makes it smaller. So a growing editor must widen the window, and a shrinking one must
# bring the window's minimum size down with it.
expect_jalv_size()
{
    local window="$1" want="$2"
    local width="${want% *}" deadline=$((SECONDS + 10)) have minimum
    while :; do
        have="$(xs_size "$window")"
        minimum="$(xprop -id "$window" WM_NORMAL_HINTS |
            awk '/minimum size/ { print $(NF - 2), $NF }')"
        [ "$minimum" = "$want" ] && [ "${have% *}" -ge "$width" ] && return 0
        [ $SECONDS -lt $deadline ] ||
            xs_fail "jalv's window is $have with minimum $minimum, expected $want"
        sleep 0.2
    done
}

# Where jalv keeps its window wider than the editor, the editor must keep its own size: the room
# beyond it shows only the black that the plug-in's wrapper fills in.
expect_editor_at_its_size()
{
    local width _height
    read -r width _height < <(xs_size "$top")
    [ "$width" -gt $((editor_width + editor_x)) ] || return 0
    local beyond="$xs_dir/beyond-editor.png" brightest
    import -window "$top" \
        -crop "$((width - editor_width - editor_x))x$editor_height+$((editor_x + editor_width))+$editor_y" \
        "$beyond" 2>/dev/null || xs_fail "cannot take a screenshot of jalv's window"
    brightest="$(identify -format '%[fx:maxima]' "$beyond")"
    awk -v b="$brightest" 'BEGIN { exit !(b < 0.02) }' ||
        xs_fail "the editor was stretched to jalv's $width pixels (brightness $brightest beyond it)"
}

# The zoom keys, as jalv passes them to the plug-in's window: a click on the background gives the
# editor the keyboard focus, and Ctrl + "=" and Ctrl + "-" step the zoom with jalv's window
# following; the editor ends at the zoom it started with.
zoom_by_keys()
{
    local steps=(100 125 150 175 200 250 300) i first second
    for i in "${!steps[@]}"; do
        [ "${steps[$i]}" = "$xs_zoom" ] && break
    done
    if [ "$xs_zoom" -lt 300 ]; then
        first=plus second="${steps[$((i + 1))]}"
    else
        first=minus second="${steps[$((i - 1))]}"
    fi
    xs_click "$top" $((editor_x + $(xs_z 20))) $((editor_y + $(xs_z 350)))
    sleep 0.5
    xdotool key --clearmodifiers "ctrl+$([ $first = plus ] && echo equal || echo minus)"
    expect_jalv_size "$top" "$(((770 * second + 50) / 100)) $(((360 * second + 50) / 100 + editor_y))"
    xs_screenshot "$top" "$screenshots/jalv-zoom-$second-by-keys.png"
    xdotool key --clearmodifiers "ctrl+$([ $first = plus ] && echo minus || echo equal)"
    expect_jalv_size "$top" "$editor_width $((editor_height + editor_y))"
    xs_log "Ctrl + = and Ctrl + - in jalv: $xs_zoom % -> $second % -> $xs_zoom %"
}

# Asks jalv to quit as its own signal handling does, and checks that it ended cleanly.
close_jalv()
{
    local pid="$1" log="$2"
    kill -TERM "$pid"
    local status=0
    wait "$pid" || status=$?
    xs_untrack "$pid"
    [ "$status" -eq 0 ] || xs_fail "jalv ended with status $status: $(cat "$log")"
}

for round in first reopened; do
    log="$xs_dir/jalv-$round.log"
    open_in_jalv "$log"
    xs_log "jalv $round: editor window $editor"
    sleep 1
    xs_alive "$jalv_pid" "jalv"
    name="jalv-editor.png"
    [ "$round" = first ] || name="jalv-editor-reopened.png"
    xs_screenshot "$editor" "$screenshots/$name"
    if [ "$round" = first ]; then
        read -r editor_x editor_y < <(xs_offset "$top" "$editor")
        xs_exercise_panels "$top" "$editor_x" "$editor_y" 0 "$editor_y" "$screenshots/jalv" \
            expect_jalv_size
        expect_editor_at_its_size
        zoom_by_keys
    fi
    xs_alive "$jalv_pid" "jalv"
    close_jalv "$jalv_pid" "$log"
done
xs_log "jalv: editor opened, shown at $editor_size, closed and reopened"
