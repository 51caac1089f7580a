# shellcheck shell=bash disable=SC2034  # STEP is read by the scripts that source this file
# The world of a script that runs the Windows program: Debian packages, an Xvfb display of its own,
# a Wine prefix and the stand-ins registered in it. Sourced, not run.
#
#   setup_standins [ARGUMENTS]   standin/setup-prefix in the prepared prefix (see its --help)
#   stop_wine_env                switches the journal off, ends the Wine server and Xvfb if started here

RSS_TOOLS_LIB=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=tools/lib/packages.sh
source "$RSS_TOOLS_LIB/packages.sh"
# shellcheck source=tools/lib/xvfb.sh
source "$RSS_TOOLS_LIB/xvfb.sh"
# shellcheck source=tools/lib/wine.sh
source "$RSS_TOOLS_LIB/wine.sh"

setup_standins() {
    STEP="setting up the stand-ins"
    echo "== Setting up the stand-ins"
    "$RSS_TOOLS_LIB/../../standin/setup-prefix" "$@" </dev/null
}

stop_wine_env() {
    journal_off
    stop_wineserver
    stop_xvfb
}
