#!/usr/bin/env bash
# Pictures of the export screen and the details dialog for the README: runs
# the export test program's picture case (tests/export/ExportScreenshotsTest.cpp)
# in real windows under a virtual display. The case builds a fresh demo
# database, starts the fake eSocial services, opens the real export screen,
# sends the demo employer's pending S-1000 row, consults it from the details
# dialog and grabs each stage.
#
#   tools/screenshot/export-screenshots.sh [output folder]   (default docs/)
#
# Needs the build (scripts/build.sh), xvfb-run and python3 (fake services).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${ESOCIAL_BUILD_DIR:-$root/build}"
out="${1:-$root/docs}"
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac
mkdir -p "$out"

export ESOCIAL_SCREENSHOT_DIR="$out"
xvfb-run -a -s "-screen 0 1280x800x24" \
    "$build/tests/export/export_tests" -platform xcb --gtest_filter='ExportScreenshots.*' --gtest_brief=1
ls "$out"/export-screen-sent.png "$out"/export-screen-finished.png "$out"/details-dialog.png "$out"/certificate-list.png "$out"/attorney-certificate.png "$out"/protocol-query.png
