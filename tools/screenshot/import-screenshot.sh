#!/usr/bin/env bash
# Picture of the import screen for the README: runs the import test program's
# picture case (tests/import/TelaImportacaoTest.cpp) in a real window under a
# virtual display. The case builds a fresh stand-in database with one post,
# imports a folder of three S-1030 documents (one new post, one already held,
# one that is not XML) and grabs the screen with its result lines.
#
#   tools/screenshot/import-screenshot.sh [output folder]   (default docs/)
#
# Needs the build (scripts/build.sh) and xvfb-run.
set -euo pipefail
# shellcheck source=SCRIPTDIR/comum.sh
source "$(dirname "${BASH_SOURCE[0]}")/comum.sh"

caso_com_imagens tests/import/import_tests 'TelaImportacao.Screenshot' "${1:-}" \
    import-screen.png
