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
# shellcheck source=SCRIPTDIR/comum.sh
source "$(dirname "${BASH_SOURCE[0]}")/comum.sh"

caso_com_imagens tests/forms/forms_cadastros_tests 'CadastrosScreenshot.*' "${1:-}" \
    employer-screen.png posts-screen.png employee-screen.png dependants-screen.png \
    pay-items-screen.png working-hours-screen.png
