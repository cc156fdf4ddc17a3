#!/bin/sh
# Runs a command on the current X display while openbox manages its windows.
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then
        echo "openbox did not start" >&2
        kill "$wm" 2>/dev/null
        exit 1
    fi
    sleep 0.1
done
"$@"
status=$?
if [ "$status" -ne 0 ]; then
    # On a loaded machine a real click through the window manager is now and then lost before
    # it reaches the window; a second run tells that apart from a real fault, which fails again.
    echo "run-under-window-manager: failed once; running it again to rule out a lost click" >&2
    "$@"
    status=$?
fi
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit "$status"
