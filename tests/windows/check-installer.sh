#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# check-installer.sh WINE-RUN INSTALLER ZIP PROBE-PLUGINS: checks that the installer and the uninstaller speak the
# display's language, installs silently in the test session's Wine, checks the folder, the Start-menu shortcut and the
# uninstall entry, starts the installed program and mirtavo-cli from another working directory to generate passwords
# from their own SpecChar.txt, uninstalls silently and checks that nothing is left, then does the same starts from the
# unpacked portable ZIP.
set -euo pipefail
run=$1
installer=$2
zip=$3
plugins=$4
# shellcheck disable=SC1091
. "$MIRTAVO_WINE_SESSION/env"
fail() { echo "FAIL: $*" >&2; exit 1; }
drive=$WINEPREFIX/drive_c
folder="$drive/Program Files/Mirtavo"
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Mirtavo"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
wait_until() {
    local deadline=$((SECONDS + 60))
    until eval "$1"; do
        [ $SECONDS -lt $deadline ] || fail "timed out waiting until $1"
        sleep 0.5
    done
}
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# What Windows holds apart from the installation: the files of the drive and the machine's software registry.
snapshot() {
    find "$drive" -path "$drive/users" -prune -o -path "$drive/windows" -prune -o -print | sort >"$scratch/$1.files"
    "$run" regedit /E "$(windows_path "$scratch/$1.reg")" 'HKEY_LOCAL_MACHINE\Software'
    # Each value by its key and name: Wine itself changes some data as it runs, and it writes and removes the keys of
    # the network cards it finds at times of its own, in both registry views.
    iconv -f UTF-16LE -t UTF-8 "$scratch/$1.reg" | tr -d '\r' \
        | awk '/^\[/ { key = $0; print key } /^("|@)/ { sub(/=.*/, ""); print key " " $0 }' \
        | grep -v -F 'Microsoft\Windows NT\CurrentVersion\NetworkCards' | sort >"$scratch/$1.keys"
}

# Generate with the special characters alone, in a program started with its own folder unknown to Wine's search
# path, from an unrelated working directory; the password must come from the SpecChar.txt beside the program.
generates_from_its_own_specials() {
    local program=$1 specials=$2 output password
    output=$(cd "$scratch" && env -u MIRTAVO_WINDOWS_PATH QT_PLUGIN_PATH="$(windows_path "$plugins")" \
        QT_QPA_GENERIC_PLUGINS=mirtavoprobe timeout 120 "$run" "$program" 2>/dev/null | tr -d '\r') \
        || fail "$program ended with status $?: $output"
    password=$(printf '%s\n' "$output" | sed -n 's/^password://p')
    [ "${#password}" -eq 64 ] || fail "$program generated '$password', not 64 characters: $output"
    local first_line
    first_line=$(head -n 1 "$specials" | tr -d '\r')
    for ((i = 0; i < ${#password}; i++)); do
        [[ "$first_line" == *"${password:i:1}"* ]] || fail "'${password:i:1}' of '$password' is not in '$first_line'"
    done
    echo "$program generated '$password' from its own SpecChar.txt"
}

# speaks LOCALE CAPTION PROGRAM [ARGUMENT...]: the program, started under a display in that language, shows its first
# page under a caption that begins so (the uninstaller's ends with a blank), and is stopped there. The uninstaller
# shows its pages from the copy it makes of itself.
speaks() {
    local locale=$1 caption=$2
    shift 2
    LC_ALL=$locale LANG=$locale "$run" "$@" >/dev/null 2>&1 &
    local started=$!
    wait_until "xdotool search --onlyvisible --name '^$caption' >/dev/null 2>&1"
    kill "$started" 2>/dev/null || true
    local pid
    for pid in $started $(uninstaller_copies); do
        kill "$pid" 2>/dev/null || true
    done
    wait_until "! xdotool search --onlyvisible --name '^$caption' >/dev/null 2>&1"
}

# The uninstaller copies itself into the Temp folder and runs from there; another test session may be uninstalling at
# the same time.
uninstaller_copies() {
    local pid
    for pid in $(pgrep -f '\\~nsu[^\\]*\.tmp\\Un\.exe' || true); do
        if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
            echo "$pid"
        fi
    done
}

# install_silently: the installer puts the program into Program Files, not Program Files (x86), which is for 32-bit
# programs; the folder it did put it in is named otherwise.
install_silently() {
    "$run" "$installer" /S
    [ -f "$folder/mirtavo.exe" ] && return
    local found
    found=$(cd "$drive" && find . -path ./windows -prune -o -name mirtavo.exe -printf 'C:/%P ' | tr / '\\')
    fail "the installer put mirtavo.exe into ${found:-no folder of C:}instead of C:\\Program Files\\Mirtavo"
}

# uninstall_silently: the silent uninstaller returns at once; its copy removes everything and ends.
uninstall_silently() {
    "$run" 'C:\Program Files\Mirtavo\Uninstall.exe' /S
    wait_until '[ ! -e "$folder" ] && [ ! -e "$menu" ] && [ -z "$(uninstaller_copies)" ]'
}

# Czech on a Czech Windows, English elsewhere: on a German one too, although NSIS itself speaks German. This round
# comes before the one that looks for traces, since the pages make Wine write keys of its own.
speaks cs_CZ.UTF-8 'Instalace Mirtavo' "$installer"
speaks de_DE.UTF-8 'Mirtavo Setup' "$installer"
speaks C.UTF-8 'Mirtavo Setup' "$installer"
install_silently
speaks cs_CZ.UTF-8 'Odinstalace Mirtavo' 'C:\Program Files\Mirtavo\Uninstall.exe'
speaks de_DE.UTF-8 'Mirtavo Uninstall' 'C:\Program Files\Mirtavo\Uninstall.exe'
uninstall_silently

# The same from the command line's console program: two passwords, one a line, each line ended by \n alone.
cli_generates_from_its_own_specials() {
    local program=$1 specials=$2 first_line
    (cd "$scratch" && env -u MIRTAVO_WINDOWS_PATH timeout 120 "$run" "$program" --length 64 --letters none \
        --no-digits --specials --count 2 >"$scratch/cli.out" 2>/dev/null) || fail "$program ended with status $?"
    ! grep -q $'\r' "$scratch/cli.out" || fail "$program ends its lines with CR LF"
    [ "$(wc -l <"$scratch/cli.out")" -eq 2 ] || fail "$program wrote $(wc -l <"$scratch/cli.out") lines, not 2"
    first_line=$(head -n 1 "$specials" | tr -d '\r')
    while read -r password; do
        [ "${#password}" -eq 64 ] || fail "$program generated '$password', not 64 characters"
        for ((i = 0; i < ${#password}; i++)); do
            [[ "$first_line" == *"${password:i:1}"* ]] || fail "'${password:i:1}' of '$password' is no special"
        done
    done <"$scratch/cli.out"
    echo "$program generated $(tr '\n' ' ' <"$scratch/cli.out")from its own SpecChar.txt"
}

snapshot before
install_silently
for file in mirtavo.exe mirtavo-cli.exe SpecChar.txt wordlist_en_eff.txt wordlist_en_eff.txt.license LICENSE.txt \
    THIRD-PARTY-NOTICES.txt \
    Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
    styles/qwindowsvistastyle.dll libsodium-23.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
    Uninstall.exe; do
    [ -f "$folder/$file" ] || fail "the installer put no $file into Program Files\\Mirtavo"
done
[ -f "$menu/Mirtavo.lnk" ] || fail "no Start-menu shortcut: $(ls -R "$drive/ProgramData/Microsoft/Windows/Start Menu")"
# The uninstall entry in the 64-bit registry, as Windows' own list of programs reads it, pointing into the folder.
entry=$("$run" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Mirtavo' 2>/dev/null | tr -d '\r') \
    || fail "no uninstall entry in the 64-bit registry"
for value in UninstallString DisplayIcon; do
    line=$(printf '%s\n' "$entry" | grep -i "^ *$value ") || fail "the uninstall entry has no $value: $entry"
    [[ $line == *'C:\Program Files\Mirtavo\'* ]] || fail "the uninstall entry's $value points elsewhere: $line"
done
if "$run" reg query 'HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall\Mirtavo' >/dev/null 2>&1; then
    fail "the uninstall entry is in the 32-bit registry"
fi
generates_from_its_own_specials 'C:\Program Files\Mirtavo\mirtavo.exe' "$folder/SpecChar.txt"
cli_generates_from_its_own_specials 'C:\Program Files\Mirtavo\mirtavo-cli.exe' "$folder/SpecChar.txt"

uninstall_silently
snapshot after
diff -u "$scratch/before.files" "$scratch/after.files" || fail "the uninstaller left files behind"
diff -u "$scratch/before.keys" "$scratch/after.keys" || fail "the uninstaller left registry entries behind"
echo "installed, ran and uninstalled without a trace"

# The portable ZIP: unpacked anywhere, it runs as it is.
mkdir "$scratch/portable"
(cd "$scratch/portable" && cmake -E tar xf "$zip")
portable=$(echo "$scratch"/portable/*/mirtavo.exe)
generates_from_its_own_specials "$(windows_path "$portable")" "$(dirname "$portable")/SpecChar.txt"
cli_generates_from_its_own_specials "$(windows_path "$(dirname "$portable")/mirtavo-cli.exe")" \
    "$(dirname "$portable")/SpecChar.txt"
