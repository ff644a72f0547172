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
# shellcheck source=SCRIPTDIR/comum.sh
source "$(dirname "${BASH_SOURCE[0]}")/comum.sh"

caso_com_imagens tests/export/export_tests 'ExportScreenshots.*' "${1:-}" \
    export-screen-sent.png export-screen-finished.png details-dialog.png \
    certificate-list.png attorney-certificate.png protocol-query.png
