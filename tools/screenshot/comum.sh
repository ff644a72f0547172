# shellcheck shell=bash
# Shared by the picture scripts of this folder (sourced, not run): where the
# build is, a path given on the command line made absolute, the virtual
# display the pictures are taken on, and a test program's picture case run
# in a real window on it.

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${ESOCIAL_BUILD_DIR:-$root/build}"
# xvfb-run's arguments: a free display number and a 1366x768 true-colour screen (a
# common laptop display: what the README shows is what a user of one sees).
tela_virtual=(-a -s "-screen 0 1366x768x24")

# The path, absolute (a relative one is taken from the current folder).
absoluto() {
    case "$1" in
    /*) printf '%s\n' "$1" ;;
    *) printf '%s\n' "$PWD/$1" ;;
    esac
}

# Runs the picture cases FILTER of the test program PROGRAM (its path under the
# build) in a real window under the virtual display, writing into folder OUT
# (empty: docs/), then lists the pictures they must have written (failing when
# one is missing).
#
#   caso_com_imagens PROGRAM FILTER OUT PICTURE...
caso_com_imagens() {
    local programa="$1" filtro="$2" out
    out="$(absoluto "${3:-$root/docs}")"
    shift 3
    mkdir -p "$out"
    ESOCIAL_SCREENSHOT_DIR="$out" xvfb-run "${tela_virtual[@]}" \
        "$build/$programa" -platform xcb --gtest_filter="$filtro" --gtest_brief=1
    ls "${@/#/$out/}"
}
