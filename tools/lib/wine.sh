# shellcheck shell=bash disable=SC2034  # STEP is read by the scripts that source this file
# The Wine prefix, the Windows paths of files and the stand-ins' journal: every script that runs
# Windows programs prepares its prefix here. Sourced, not run.
#
#   prepare_wine PREFIX     exports WINEPREFIX, creates the prefix when it has none (or a broken one)
#                           and starts one persistent Wine server for it
#   start_wineserver        starts one persistent Wine server for WINEPREFIX, and Wine's services
#   restart_wineserver      ends the prefix's server, whoever started it, and starts a new one
#   kill_wineserver         ends the prefix's server, whoever started it
#   stop_wineserver         ends it if started here
#   create_wine_prefix      creates WINEPREFIX when it has no prefix, an unfinished one or one made before
#                           32-bit Wine was installed; no server of it runs afterwards
#   windows_path PATH       PATH as a Windows program under Wine names it (Z:\...)
#   journal_on FILE         the stand-ins write every call they serve into FILE, emptied first
#   journal_off             they stop, if journal_on made them start
#   call_counts_on FILE     the host's server adds the round trips it served to FILE as it ends
#   call_counts_off         it stops counting
#
# The functions keep STEP (what is being done, for the caller's failure message) up to date.

WINESERVER_STARTED=""
JOURNAL_ON=""
CALL_COUNTS_ON=""

# Links stay as they are: bench/run hands the program its scripts in /dev/shm through a link, as
# Wine's open-file dialog refuses paths under Z:\dev.
windows_path() {
    local path
    path=$(realpath -m -s "$1")
    printf 'Z:%s' "${path//\//\\}"
}

# A 64-bit prefix made before wine32 was installed has an empty syswow64 and, once it is, every Wine
# program fails in it ("could not load kernel32.dll"); nothing repairs it in place. (Without wine32 every
# prefix's syswow64 is empty, and that is no fault.)
wine_prefix_lacks_32_bit() {
    [ -d /usr/lib/i386-linux-gnu/wine/i386-windows ] &&
        [ -z "$(ls -A "$WINEPREFIX/drive_c/windows/syswow64" 2>/dev/null)" ]
}

create_wine_prefix() {
    if [ -f "$WINEPREFIX/system.reg" ] && ! wine_prefix_lacks_32_bit; then
        return 0
    fi
    if [ -e "$WINEPREFIX" ]; then
        echo "== Making the Wine prefix ${WINEPREFIX} anew (unfinished, or made before 32-bit Wine)"
        kill_wineserver
        rm -rf "$WINEPREFIX"
    fi
    STEP="creating the Wine prefix"
    mkdir -p "$WINEPREFIX"
    echo "== Creating the Wine prefix ${WINEPREFIX}"
    # No Mono or Gecko: nothing here needs them, and their installers would wait for a click.
    WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1 </dev/null || return 1
    # On a prefix created by the running server, Wine's COM services did not serve a local server
    # (a program waited for the host with no window; the next run worked): Wine starts afresh after it.
    kill_wineserver
}

start_wineserver() {
    STEP="starting wineserver"
    # One persistent server makes each Wine process start fast. A server already running for this
    # prefix serves as well, and is left to whoever started it.
    if wineserver -p >/dev/null 2>&1 </dev/null; then
        WINESERVER_STARTED=1
    fi
    STEP="starting Wine's services"
    # Wine's background services keep the output of whichever process starts them first: start them
    # here with detached pipes, or a test runner waiting on its pipe would hang.
    wine cmd /c exit 0 >/dev/null 2>&1 </dev/null
}

prepare_wine() {
    export WINEPREFIX=$1
    export WINEDEBUG=-all
    # A prefix whose creation was cut short, or made before 32-bit Wine, is made anew.
    create_wine_prefix
    start_wineserver
    # Without a window manager Wine waits 2 s whenever a window is hidden; unmanaged windows do not.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 </dev/null
}

kill_wineserver() {
    wineserver -k >/dev/null 2>&1 </dev/null || true
    wineserver -w >/dev/null 2>&1 </dev/null || true
    WINESERVER_STARTED=""
}

restart_wineserver() {
    kill_wineserver
    start_wineserver
}

stop_wineserver() {
    if [ -n "$WINESERVER_STARTED" ]; then
        kill_wineserver
    fi
}

# A setting of the stand-ins, under HKCU\Software\RunSqlScriptStandIn: on with a file it names, emptied
# first, or off. HKCU\Software is one key for 32-bit and 64-bit programs alike (no registry views).
standin_file_setting_on() {
    : >"$2"
    wine reg add 'HKCU\Software\RunSqlScriptStandIn' /v "$1" /t REG_SZ /d "$(windows_path "$2")" /f \
        >/dev/null 2>&1 </dev/null
}

standin_file_setting_off() {
    wine reg delete 'HKCU\Software\RunSqlScriptStandIn' /v "$1" /f >/dev/null 2>&1 </dev/null || true
}

# The stand-ins read the journal's setting at every line they would write.
journal_on() {
    STEP="switching the journal on"
    standin_file_setting_on Journal "$1"
    JOURNAL_ON=1
}

journal_off() {
    if [ -n "$JOURNAL_ON" ]; then
        standin_file_setting_off Journal
        JOURNAL_ON=""
    fi
}

# Read by the host's server as it ends (standin/common/call_counts.h).
call_counts_on() {
    STEP="switching the call counts on"
    standin_file_setting_on CallCounts "$1"
    CALL_COUNTS_ON=1
}

call_counts_off() {
    if [ -n "$CALL_COUNTS_ON" ]; then
        standin_file_setting_off CallCounts
        CALL_COUNTS_ON=""
    fi
}
