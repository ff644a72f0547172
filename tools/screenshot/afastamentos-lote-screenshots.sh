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
# shellcheck source=SCRIPTDIR/comum.sh
source "$(dirname "${BASH_SOURCE[0]}")/comum.sh"

caso_com_imagens tests/forms/forms_cadastros_tests 'AfastamentosLoteScreenshot.*' "${1:-}" \
    leaves-screen.png batch-change-screen.png
