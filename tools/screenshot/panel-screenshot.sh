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
# shellcheck source=SCRIPTDIR/comum.sh
source "$(dirname "${BASH_SOURCE[0]}")/comum.sh"

caso_com_imagens tests/panel/panel_tests 'PainelScreenshot.*' "${1:-}" \
    control-panel.png
