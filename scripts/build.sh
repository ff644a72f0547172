#!/usr/bin/env bash
# Configures and builds the project into build/ (Release: -O2, no debug
# information). With target names (scripts/build.sh esocial esocial-dbbuilder)
# it builds only those and what they link; without, everything. Needs no root.
# ESOCIAL_JOBS sets the parallel jobs (default: every core), ESOCIAL_BUILD_DIR
# the folder, ESOCIAL_BUILD_TYPE the build type.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=/dev/null
source "$root/scripts/runtime-dir.sh"
build="${ESOCIAL_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${ESOCIAL_BUILD_TYPE:-Release}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" --parallel "${ESOCIAL_JOBS:-$(nproc)}" "${targets[@]}"
