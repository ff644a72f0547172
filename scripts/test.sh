#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
# Exits non-zero on any failure.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build="${ESOCIAL_BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen
# A Firebird server on 127.0.0.1 for the tests that prove the remote mode.
# shellcheck source=/dev/null
source "$root/scripts/fbserver.sh"
fbserver_start
trap fbserver_stop EXIT
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
