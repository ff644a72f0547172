#!/usr/bin/env bash
# Configures and builds the project into build/ (Release with debug info).
# Needs no root. ESOCIAL_JOBS sets the parallel jobs (default: every core).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ESOCIAL_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${ESOCIAL_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$build" --parallel "${ESOCIAL_JOBS:-$(nproc)}"
