#!/usr/bin/env bash
# Picture of the main window for the README: builds a fresh demo database in a
# temporary folder, starts the program on it under a virtual display with
# settings of its own (the demo user saved in them; the login dialog's password
# typed as a user does: the auto-login token is an installation setting that
# only the installation's protected file gives), opens the "Tabelas" tab of the
# command bar and saves the display as a PNG.
#
#   tools/screenshot/take-screenshot.sh [output.png]   (default docs/main-window.png)
#
# Needs the build (scripts/build.sh), xvfb-run and xdotool.
set -euo pipefail
# shellcheck source=SCRIPTDIR/comum.sh
source "$(dirname "${BASH_SOURCE[0]}")/comum.sh"
out="$(absoluto "${1:-$root/docs/main-window.png}")"
mkdir -p "$(dirname "$out")"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$build/tools/dbbuilder/esocial-dbbuilder" --demo "$work/PALUM.GDB" >/dev/null
mkdir -p "$work/config/QzTech"
# The user's preferences in his own settings.
cat >"$work/config/QzTech/eSocial.ini" <<INI
[General]
QzUser=ADMIN
QzLocal=LOCAL
INI

export XDG_CONFIG_HOME="$work/config"
export ESOCIAL_BASE_DIR="$work"
export ESOCIAL_APP="$build/app/esocial" ESOCIAL_GRAB="$build/tools/screenshot/esocial-grab"
export ESOCIAL_DB="$work/PALUM.GDB" ESOCIAL_OUT="$out"

xvfb-run "${tela_virtual[@]}" bash -c '
    set -euo pipefail
    "$ESOCIAL_APP" --database "$ESOCIAL_DB" &
    app=$!
    trap "kill $app 2>/dev/null || true" EXIT
    # The login dialog (the demo password; the focus is on the password field).
    login=""
    for _ in $(seq 1 120); do
        login="$(xdotool search --onlyvisible --name "^KORVEN eSocial" 2>/dev/null | head -n1 || true)"
        [ -n "$login" ] && break
        sleep 0.5
    done
    if [ -z "$login" ]; then
        echo "o diálogo de login não apareceu" >&2
        exit 1
    fi
    sleep 1
    xdotool windowfocus --sync "$login" type --delay 50 "123456"
    xdotool key --window "$login" Return
    janela=""
    for _ in $(seq 1 120); do
        janela="$(xdotool search --onlyvisible --name "KORVEN eSocial .*\[" 2>/dev/null | head -n1 || true)"
        [ -n "$janela" ] && break
        sleep 0.5
    done
    if [ -z "$janela" ]; then
        echo "a janela principal não apareceu" >&2
        exit 1
    fi
    sleep 2
    eval "$(xdotool getwindowgeometry --shell "$janela")"
    # The second tab ("Tabelas") of the command bar, under the quick-access row.
    xdotool mousemove $((X + 105)) $((Y + 44)) click 1 || true
    sleep 1
    xdotool mousemove $((X + 600)) $((Y + 400))
    sleep 0.5
    titulo="$(xdotool getwindowname "$janela")"
    "$ESOCIAL_GRAB" "$ESOCIAL_OUT" "$X" "$Y" "$WIDTH" "$HEIGHT" "$titulo"
'
echo "Imagem gravada em $out"
