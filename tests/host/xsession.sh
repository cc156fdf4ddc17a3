# shellcheck shell=bash
# Shared by the window scripts (sourced, not run): a private X server, a private JACK server,
# processes that are stopped on every way out, window look-ups, size checks and screenshots.
# Each script calls xs_begin first; any failure ends it with a message and a non-zero status.

set -euo pipefail

xs_pids=()
xs_dir=""

xs_fail()
{
    echo "FAIL: $*" >&2
    exit 1
}

xs_log()
{
    echo "-- $*"
}

# Stops what was started, newest first: TERM, a short grace, then KILL.
xs_cleanup()
{
    local status=$?
    local index pid
    for ((index = ${#xs_pids[@]} - 1; index >= 0; index--)); do
        pid="${xs_pids[$index]}"
        kill -TERM "$pid" 2>/dev/null || continue
        for _ in 1 2 3 4 5 6 7 8 9 10; do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.2
        done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if [ -n "$xs_dir" ]; then
        rm -rf "$xs_dir"
    fi
    exit "$status"
}

xs_track()
{
    xs_pids+=("$1")
}

# Forgets a process that ended on its own (so cleanup does not signal a reused id).
xs_untrack()
{
    local kept=() pid
    for pid in "${xs_pids[@]}"; do
        [ "$pid" = "$1" ] || kept+=("$pid")
    done
    xs_pids=("${kept[@]+"${kept[@]}"}")
}

xs_require()
{
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 ||
            xs_fail "$tool is missing: run scripts/install-deps.sh"
    done
}

# The editor's zoom in percent (VOZOZ_ZOOM, 100 unless set): the scripts store it as the
# musician's default, so the editor opens at it, and expect every size and click at it.
xs_zoom="${VOZOZ_ZOOM:-100}"

# Prints a designed length at the zoom, half a pixel rounded up as the editor rounds it.
xs_z()
{
    echo $((($1 * xs_zoom + 50) / 100))
}

# Sets up the trap and a private scratch folder with its own HOME, so that settings of earlier
# runs and plug-ins installed for the user stay out; the zoom goes into the settings file beside
# the presets folder.
xs_begin()
{
    trap xs_cleanup EXIT
    trap 'exit 130' INT TERM
    xs_dir="$(mktemp -d "${TMPDIR:-/tmp}/vozoz-window.XXXXXX")"
    export HOME="$xs_dir/home"
    export XDG_CONFIG_HOME="$HOME/.config"
    mkdir -p "$XDG_CONFIG_HOME"
    local settings="$XDG_CONFIG_HOME/Application Support/ZQV/Vozoz"
    mkdir -p "$settings"
    printf 'zoom %s\n' "$xs_zoom" >"$settings/Settings.txt"
    xs_log "editor zoom $xs_zoom %"
}

# Starts Xvfb on a display number it picks itself (-displayfd), large enough for every window
# at the zoom.
xs_start_x()
{
    xs_require Xvfb xdotool xwininfo import identify
    local fifo="$xs_dir/displayfd"
    local width height
    width="$(xs_z 1200)" height="$(xs_z 600)"
    [ "$width" -ge 1600 ] || width=1600
    [ "$height" -ge 1200 ] || height=1200
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp -noreset 3>"$fifo" \
        >"$xs_dir/xvfb.log" 2>&1 &
    xs_track $!
    local number=""
    read -r -t 20 number <"$fifo" || true
    [ -n "$number" ] || xs_fail "Xvfb did not start: $(cat "$xs_dir/xvfb.log")"
    export DISPLAY=":$number"
    xs_log "Xvfb on $DISPLAY"
}

# Starts a JACK server with the dummy back end under a name of its own, so that it never meets
# another run's server; clients find it through JACK_DEFAULT_SERVER.
xs_start_jack()
{
    xs_require jackd jack_wait
    export JACK_DEFAULT_SERVER="vozoz-test-$$-$RANDOM"
    export JACK_NO_START_SERVER=1
    export JACK_NO_AUDIO_RESERVATION=1
    jackd --no-realtime --name "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 >"$xs_dir/jackd.log" 2>&1 &
    xs_track $!
    jack_wait --server "$JACK_DEFAULT_SERVER" --wait --timeout 20 >/dev/null 2>&1 ||
        xs_fail "jackd did not start: $(cat "$xs_dir/jackd.log")"
    xs_log "JACK server $JACK_DEFAULT_SERVER"
}

# Prints the id of the first visible window whose name matches, waiting up to $2 seconds while
# process $3 (the window's owner) runs.
xs_wait_window()
{
    local name="$1" seconds="$2" owner="$3" id=""
    local deadline=$((SECONDS + seconds))
    while [ $SECONDS -lt $deadline ] && kill -0 "$owner" 2>/dev/null; do
        id="$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1 || true)"
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.2
    done
    return 1
}

# Prints "width height" of a window.
xs_size()
{
    xwininfo -id "$1" | awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w, h }'
}

# Waits up to $3 seconds until window $1 has the size $2 ("width height").
xs_wait_size()
{
    local id="$1" want="$2" seconds="$3" have=""
    local deadline=$((SECONDS + seconds))
    while [ $SECONDS -lt $deadline ]; do
        have="$(xs_size "$id")"
        [ "$have" = "$want" ] && return 0
        sleep 0.2
    done
    xs_fail "window $id is $have, expected $want"
}

# Prints the id of the innermost window inside window $1 that has the size $2 ("width height"),
# waiting up to $3 seconds: an embedding host wraps a plug-in's own window in its own of the same
# size, and the plug-in's lies deepest.
xs_wait_child_of_size()
{
    local parent="$1" want="$2" seconds="$3" found
    local deadline=$((SECONDS + seconds))
    while [ $SECONDS -lt $deadline ]; do
        found="$(xwininfo -id "$parent" -tree 2>/dev/null |
            awk -v want="$want" '$1 ~ /^0x/ {
                    for (i = 2; i <= NF; i++)
                        if ($i ~ /^[0-9]+x[0-9]+[+-]/) {
                            split($i, size, /[x+-]/)
                            if (size[1] " " size[2] == want) id = $1
                            break
                        }
                } END { print id }')"
        if [ -n "$found" ]; then
            echo "$found"
            return 0
        fi
        sleep 0.2
    done
    return 1
}

# Clicks at (x, y) inside window $1, as a user's pointer would.
xs_click()
{
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# Saves a screenshot of window $1 into $2 and checks that something was painted there: a
# window that stayed one flat colour has no spread of brightness. A window that was just shown
# or resized gets a few seconds to paint.
xs_screenshot()
{
    local id="$1" file="$2" spread=0
    mkdir -p "$(dirname "$file")"
    local deadline=$((SECONDS + 5))
    while :; do
        sleep 0.3
        import -window "$id" "$file" 2>/dev/null || xs_fail "cannot take a screenshot of $id"
        spread="$(identify -format '%[fx:standard_deviation]' "$file")"
        awk -v s="$spread" 'BEGIN { exit !(s > 0.02) }' && break
        [ $SECONDS -lt $deadline ] || xs_fail "$file looks blank (brightness spread $spread)"
    done
    xs_log "screenshot $file"
}

# Checks that process $1 is still running (a plug-in crash takes its host down).
xs_alive()
{
    kill -0 "$1" 2>/dev/null || xs_fail "$2 is no longer running"
}

# Prints "x y": where window $1 lies on the screen.
xs_position()
{
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
                             END { print x, y }'
}

# Prints "x y" of window $2's top-left corner inside window $1.
xs_offset()
{
    local outer inner
    read -r -a outer < <(xs_position "$1")
    read -r -a inner < <(xs_position "$2")
    echo "$((inner[0] - outer[0])) $((inner[1] - outer[1]))"
}

# Waits up to 10 seconds until window $1 is $2 ("width height") in size.
xs_expect_size()
{
    xs_wait_size "$1" "$2" 10
}

# The editor's fold-out panels, through their arrow buttons as a user clicks them. Window $1
# holds the editor at offset ($2, $3) and is the editor's size plus ($4, $5); after each click
# the command $7 (default xs_expect_size) is given the window and the size it should have, as
# the editor goes through 770, 880 and 990 pixels of width and back (times the zoom).
# Screenshots of the opened panels are saved as $6-modulation-panel.png and $6-both-panels.png,
# and of the closed ones as $6-panels-closed.png.
xs_exercise_panels()
{
    local window="$1" dx="$2" dy="$3" extra_w="$4" extra_h="$5" prefix="$6"
    local check="${7:-xs_expect_size}"
    local height=360 arrow_y=180 shift=110
    # The centres of the arrow buttons: the modulation panel's at 14, the detune panel's at
    # 756, both moved right by the shift while the modulation panel is open.
    local step x width
    for step in "14 880" "$((756 + shift)) 990" "$((14 + shift)) 880" "756 770"; do
        read -r x width <<<"$step"
        xs_click "$window" $((dx + $(xs_z "$x"))) $((dy + $(xs_z "$arrow_y")))
        "$check" "$window" "$(($(xs_z "$width") + extra_w)) $(($(xs_z "$height") + extra_h))"
        case "$x $width" in
            "14 880") xs_screenshot "$window" "$prefix-modulation-panel.png" ;;
            "$((756 + shift)) 990") xs_screenshot "$window" "$prefix-both-panels.png" ;;
            "756 770") xs_screenshot "$window" "$prefix-panels-closed.png" ;;
        esac
    done
    xs_log "panels opened and closed: 770 -> 880 -> 990 -> 880 -> 770 at $xs_zoom %"
}
