#!/usr/bin/env bash
# Picture of the control panel for the README: runs the panel test program's
# picture case (tests/panel/PainelScreenshotTest.cpp) in a real window under a
# virtual display. The case builds a fresh demo database, adds a finished
# S-1000 row and three S-1010 rows (finished, with an error, pending) and
# grabs the loaded control panel.
#
#   tools/screenshot/panel-screenshot.sh [output folder]   (default docs/)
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
    "$build/tests/panel/panel_tests" -platform xcb --gtest_filter='PainelScreenshot.*' --gtest_brief=1
ls "$out"/control-panel.png
