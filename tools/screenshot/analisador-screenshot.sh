#!/usr/bin/env bash
# Picture of the analyser screen for the README: runs the forms test program's
# picture case (tests/forms/analisador/AnalisadorScreenshotTest.cpp) in a real window under a
# virtual display. The case builds a fresh demo database, empties a few
# employee fields and grabs the analyser grouped by event.
#
#   tools/screenshot/analisador-screenshot.sh [output folder]   (default docs/)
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
    "$build/tests/forms/forms_analisador_tests" -platform xcb --gtest_filter='AnalisadorScreenshot.*' --gtest_brief=1
ls "$out"/analyser.png
