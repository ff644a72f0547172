#!/usr/bin/env bash
# Pictures of the registration screens for the README: runs the picture case
# of the registration screens' test program
# (tests/forms/cadastros/CadastrosScreenshotTest.cpp) in a real window under
# a virtual display. The case builds a fresh demo database and grabs each
# screen with a record loaded.
#
#   tools/screenshot/cadastros-screenshots.sh [output folder]   (default docs/)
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
    "$build/tests/forms/forms_cadastros_tests" -platform xcb --gtest_filter='CadastrosScreenshot.*' --gtest_brief=1
ls "$out"/employer-screen.png "$out"/posts-screen.png "$out"/employee-screen.png "$out"/dependants-screen.png
ls "$out"/pay-items-screen.png "$out"/working-hours-screen.png
