#!/usr/bin/env bash
# Pictures of the leaves screen and of the pay items' batch change for the
# README: runs their picture case of the registration screens' test program
# (tests/forms/cadastros/TelasMovimentoScreenshotTest.cpp) in a real window
# under a virtual display, on a fresh demo database.
#
#   tools/screenshot/afastamentos-lote-screenshots.sh [output folder]   (default docs/)
#
# Needs the build (scripts/build.sh) and xvfb-run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${ESOCIAL_BUILD_DIR:-$root/build}"
out="${1:-$root/docs}"
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac
mkdir -p "$out"

export ESOCIAL_SCREENSHOT_DIR="$out"
xvfb-run -a -s "-screen 0 1280x800x24" \
    "$build/tests/forms/forms_cadastros_tests" -platform xcb --gtest_filter='AfastamentosLoteScreenshot.*' --gtest_brief=1
ls "$out"/leaves-screen.png "$out"/batch-change-screen.png
