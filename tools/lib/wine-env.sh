# Shared by tools/test and tools/demo: Debian packages, an Xvfb display of our own and the Wine prefix
# build/wineprefix with the stand-ins registered. Sourced, not run.
#
# The caller sets ROOT (the repository's root) and PACKAGES (the packages it needs). These functions
# keep STEP (what is being done, for the caller's failure message), XVFB_PID and WINESERVER_STARTED up
# to date; stop_wine_env undoes what they started.

STEP="starting"
XVFB_PID=""
WINESERVER_STARTED=""

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

install_packages() {
    STEP="installing packages"
    local missing=()
    local package
    for package in "${PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "== Installing ${missing[*]}"
        as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q </dev/null
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" </dev/null
    fi
}

start_xvfb() {
    STEP="starting Xvfb"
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
    export DISPLAY=":$(head -n 1 "$display_file")"
    rm -f "$display_file"
    echo "== Xvfb on display ${DISPLAY}"
}

prepare_wine() {
    export WINEPREFIX="$ROOT/build/wineprefix"
    export WINEDEBUG=-all
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        rm -rf "$WINEPREFIX"
    fi
    mkdir -p "$WINEPREFIX"
    STEP="starting wineserver"
    # One persistent server for the whole run makes each Wine process start fast. A server already
    # running for this prefix serves as well.
    if wineserver -p >/dev/null 2>&1 </dev/null; then
        WINESERVER_STARTED=1
    fi
    STEP="creating the Wine prefix"
    local fresh=""
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "== Creating the Wine prefix ${WINEPREFIX}"
        # No Mono or Gecko: nothing here needs them, and their installers would wait for a click.
        WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1 </dev/null
        fresh=1
    fi
    # On a prefix created by the running server, Wine's COM services did not serve a local server
    # (a program waited for the host with no window; the next run worked): start Wine afresh once.
    if [ -n "$fresh" ]; then
        STEP="restarting Wine on the new prefix"
        wineserver -k >/dev/null 2>&1 </dev/null || true
        wineserver -w >/dev/null 2>&1 </dev/null || true
        wineserver -p >/dev/null 2>&1 </dev/null
        WINESERVER_STARTED=1
    fi
    STEP="starting Wine's services"
    # Wine's background services keep the output of whichever process starts them first: start them
    # here with detached pipes, or a test runner waiting on its pipe would hang.
    wine cmd /c exit 0 >/dev/null 2>&1 </dev/null
    # Without a window manager Wine waits 2 s whenever a window is hidden; unmanaged windows do not.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 </dev/null
    # The stand-ins' own set-up (registration, a sample company) takes the prefix from WINEPREFIX.
    if [ -x standin/setup-prefix ]; then
        STEP="setting up the stand-ins"
        echo "== Setting up the stand-ins"
        standin/setup-prefix </dev/null
    fi
}

stop_wineserver() {
    if [ -n "$WINESERVER_STARTED" ]; then
        wineserver -k >/dev/null 2>&1 </dev/null || true
        WINESERVER_STARTED=""
    fi
}

stop_wine_env() {
    stop_wineserver
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=""
    fi
}
