# shellcheck shell=bash disable=SC2034  # STEP is read by the scripts that source this file
# An Xvfb display of the script's own, for Windows programs under Wine. Sourced, not run.
#
#   start_xvfb    starts it, unless started already, and exports DISPLAY
#   stop_xvfb     stops it, if started

XVFB_PID=""

start_xvfb() {
    STEP="starting Xvfb"
    if [ -n "$XVFB_PID" ]; then
        return 0
    fi
    local display_file
    display_file=$(mktemp)
    # Xvfb picks a free display itself and writes its number to the descriptor.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 </dev/null &
    XVFB_PID=$!
    local tries=0
    while [ ! -s "$display_file" ]; do
        if ! kill -0 "$XVFB_PID" 2>/dev/null || [ $tries -ge 100 ]; then
            rm -f "$display_file"
            echo "Xvfb did not start" >&2
            return 1
        fi
        sleep 0.1
        tries=$((tries + 1))
    done
    DISPLAY=":$(head -n 1 "$display_file")"
    export DISPLAY
    rm -f "$display_file"
    echo "== Xvfb on display ${DISPLAY}"
}

stop_xvfb() {
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=""
    fi
}
