# shellcheck shell=bash disable=SC2034  # STEP is read by the scripts that source this file
# Installs the Debian packages that a script needs and the machine lacks, as root or through sudo.
# Sourced, not run.
#
#   install_packages cmake ninja-build sqlite3
#   install_packages "${WINE_PACKAGES[@]}"    what every script that runs the Windows programs needs
#   install_packages "${MSI_PACKAGES[@]}"     what builds the Windows Installer packages
#
# A package named with ":i386" brings the i386 architecture in first, when dpkg lacks it.

# Both programs and their stand-ins, built for both machines, and Wine with its 32-bit half (wine32),
# an Xvfb display, and the SQLite ODBC driver of each machine (a program's ODBC loads its own machine's).
WINE_PACKAGES=(cmake ninja-build googletest g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
               wine wine64 wine32:i386 xvfb unixodbc odbcinst libsqliteodbc libsqliteodbc:i386 sqlite3)

# The installer packages: wixl builds them from WiX source, msibuild (msitools) sets their package code,
# msiinfo reads them, and faketime gives wixl one fixed time, so that one commit gives the same bytes.
MSI_PACKAGES=(wixl msitools faketime)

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
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "== Installing ${missing[*]}"
        if [[ " ${missing[*]}" == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
            as_root dpkg --add-architecture i386
        fi
        as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q </dev/null
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" </dev/null
    fi
}
