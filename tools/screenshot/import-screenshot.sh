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
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${ESOCIAL_BUILD_DIR:-$root/build}"
out="${1:-$root/docs}"
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac
mkdir -p "$out"

export ESOCIAL_SCREENSHOT_DIR="$out"
xvfb-run -a -s "-screen 0 1280x800x24" \
    "$build/tests/import/import_tests" -platform xcb --gtest_filter='TelaImportacao.Screenshot' --gtest_brief=1
ls "$out"/import-screen.png
