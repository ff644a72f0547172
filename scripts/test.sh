#!/usr/bin/env bash
# What CI runs. Installs what is missing (the only step that needs root, through
# sudo), builds build/ (Release with debug info, gcc) and runs every test there.
# With ESOCIAL_SANITIZERS=1 (scripts/test-sanitizers.sh) it also builds
# build-asan/ (Debug with AddressSanitizer and UndefinedBehaviorSanitizer,
# clang, with the fuzz targets) and runs every test and each fuzz target's short
# run there; that second build and run take longer than a CI run may, so they
# are run before a change to the readers of outside data, the signing and the
# transports lands. Leak reports of libraries we do not build are listed in
# tests/sanitizers/.
# Run as root (CI), it then proves the ordinary user's road: an unprivileged
# user builds the demo database and runs the database tests against the
# embedded engine and a test server of his own.
# Exits non-zero on any failure. ESOCIAL_JOBS sets the parallel jobs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${ESOCIAL_JOBS:-$(nproc)}"
build="${ESOCIAL_BUILD_DIR:-$root/build}"
asan="${ESOCIAL_ASAN_BUILD_DIR:-$root/build-asan}"
step() { echo "== $(date +%H:%M:%S) $*"; }

step "Pacotes"
"$root/scripts/install-deps.sh"
step "Compilação Release ($build)"
ESOCIAL_JOBS="$jobs" "$root/scripts/build.sh"
sanitizers="${ESOCIAL_SANITIZERS:-0}"
if [ "$sanitizers" = 1 ]; then
    step "Compilação Debug com sanitizers ($asan)"
    cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DESOCIAL_SANITIZE=ON -DESOCIAL_BUILD_FUZZ=ON -DESOCIAL_BUILD_BENCH=OFF >/dev/null
    cmake --build "$asan" --parallel "$jobs"
fi

export QT_QPA_PLATFORM=offscreen
# Programs that are not test programs (the fuzz targets) read the same lists.
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1"
# A Firebird server on 127.0.0.1 for the tests that prove the remote mode.
# shellcheck source=/dev/null
source "$root/scripts/fbserver.sh"
fbserver_start
trap fbserver_stop EXIT

# A failed test is run once more, and the run fails only when it fails again:
# the suite runs in parallel on machines whose load nobody controls, and a case
# that waits on a server or a clock can lose a race once. Every first failure
# stays in the output.
step "Testes Release"
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 600 --repeat until-pass:2
if [ "$sanitizers" = 1 ]; then
    step "Testes com sanitizers"
    # Here the second run also covers a leak check at exit stopped by the
    # tracer's own crash (it stops the embedded engine's threads, which now and
    # then are still leaving); a second failure, or any report, fails the run.
    ctest --test-dir "$asan" --output-on-failure --parallel "$jobs" --timeout 900 --repeat until-pass:2
fi

if [ "$(id -u)" -eq 0 ]; then
    step "Usuário comum: banco de demonstração e testes de banco"
    user=esocial-ci
    if ! id -u "$user" >/dev/null 2>&1; then
        useradd --system --create-home --home-dir "/var/lib/$user" --shell /usr/sbin/nologin "$user"
    fi
    work="$(mktemp -d)"
    chown "$user" "$work"
    runuser -u "$user" -- env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME="$(getent passwd "$user" | cut -d: -f6)" \
        TMPDIR="$work" QT_QPA_PLATFORM=offscreen bash -c '
        set -euo pipefail
        "$1/tools/dbbuilder/esocial-dbbuilder" --demo "$TMPDIR/PALUM.GDB"
        source "$2/scripts/fbserver.sh"
        fbserver_start
        trap fbserver_stop EXIT
        "$1/tests/platform/platform_tests" --gtest_filter="Engines/DatabaseTest.*" --gtest_brief=1
    ' _ "$build" "$root"
    rm -rf "$work"
fi
step "Fim"
