#!/usr/bin/env bash
# check-installer.sh WINE-RUN INSTALLER ZIP PROBE-PLUGINS: installs silently in the test session's Wine, checks the
# folder, the Start-menu shortcut and the uninstall entry, starts the installed program and mirtavo-cli from another
# working directory to generate passwords from their own SpecChar.txt, uninstalls silently and checks that nothing is
# left, then does the same starts from the unpacked portable ZIP.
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
    # Each value by its key and name: Wine itself changes some data as it runs.
    iconv -f UTF-16LE -t UTF-8 "$scratch/$1.reg" | tr -d '\r' \
        | awk '/^\[/ { key = $0; print key } /^("|@)/ { sub(/=.*/, ""); print key " " $0 }' | sort >"$scratch/$1.keys"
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
"$run" "$installer" /S
for file in mirtavo.exe mirtavo-cli.exe SpecChar.txt LICENSE.txt Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
    platforms/qwindows.dll \
    styles/qwindowsvistastyle.dll libsodium-23.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
    Uninstall.exe; do
    [ -f "$folder/$file" ] || fail "the installer put no $file into Program Files\\Mirtavo"
done
[ -f "$menu/Mirtavo.lnk" ] || fail "no Start-menu shortcut: $(ls -R "$drive/ProgramData/Microsoft/Windows/Start Menu")"
"$run" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | grep -q 'Uninstall.exe' \
    || fail "no uninstall entry"
generates_from_its_own_specials 'C:\Program Files\Mirtavo\mirtavo.exe' "$folder/SpecChar.txt"
cli_generates_from_its_own_specials 'C:\Program Files\Mirtavo\mirtavo-cli.exe' "$folder/SpecChar.txt"

# The uninstaller copies itself elsewhere and returns at once; the copy removes everything.
"$run" 'C:\Program Files\Mirtavo\Uninstall.exe' /S
wait_until '[ ! -e "$folder" ] && [ ! -e "$menu" ]'
sleep 1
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
