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
# shellcheck source=SCRIPTDIR/comum.sh
source "$(dirname "${BASH_SOURCE[0]}")/comum.sh"

caso_com_imagens tests/forms/forms_analisador_tests 'AnalisadorScreenshot.*' "${1:-}" \
    analyser.png
