#!/usr/bin/env bash
# What CI runs. Installs what is missing (the only step that needs root: as
# root, or through sudo), then:
#  1. builds build/ (Release, gcc: every program, test and benchmark) and runs
#     every test there; the month-end test (label mes_longo, about ten minutes
#     spent waiting on a slow server) is built first and runs in the background
#     from then on, beside the rest of the build and every step below, and its
#     result joins the others' at the end;
#  2. builds build-asan/ (Debug, clang, AddressSanitizer and
#     UndefinedBehaviorSanitizer) with only the readers of outside data, their
#     test programs and the fuzz targets, in the background from the start at
#     the lowest priority, so that it takes only the cores step 1 leaves idle
#     (while its precompiled headers are made, at the end of each build, while
#     tests wait on their servers); after the Release tests it is waited for,
#     and one ctest run takes the readers' tests
#     (tests/sanitizers/CMakeLists.txt), each fuzz target for a fixed time with
#     a time limit per input (label "fuzz", tests/fuzz/CMakeLists.txt) and the
#     fuzz step's check of itself (label "fuzz_ci"), side by side;
#  3. run as root, proves the ordinary user's road: an unprivileged user builds
#     the demo database and runs the database tests against the embedded engine
#     and a test server of his own.
# With ESOCIAL_SANITIZERS=1 (scripts/test-sanitizers.sh) step 2 builds and runs
# every test in build-asan/, which takes longer than a CI run may. Leak reports
# of libraries we do not build are listed in tests/sanitizers/lsan.supp.
# A failed test runs once more; the run ends by listing every test that needed
# that second run. Exits non-zero on any failure. ESOCIAL_JOBS sets the
# parallel jobs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${ESOCIAL_JOBS:-$(nproc)}"
# Tests spend much of their time waiting on their servers' answers and
# time-outs: on a small machine more of them run at once than it has cores.
test_jobs="${ESOCIAL_TEST_JOBS:-$(( jobs < 4 ? 2 * jobs : jobs ))}"
build="${ESOCIAL_BUILD_DIR:-$root/build}"
asan="${ESOCIAL_ASAN_BUILD_DIR:-$root/build-asan}"
sanitizers="${ESOCIAL_SANITIZERS:-0}"
step() { echo "== $(date +%H:%M:%S) $*"; }
# shellcheck source=/dev/null
source "$root/scripts/runtime-dir.sh"

step "Pacotes"
"$root/scripts/install-deps.sh"

export QT_QPA_PLATFORM=offscreen
# The test servers are Python programs started by the tests: the interpreter
# is found once here rather than through a version manager's launcher at every
# start.
ESOCIAL_TEST_PYTHON="${ESOCIAL_TEST_PYTHON:-$(python3 -c 'import sys; print(sys.executable)')}"
export ESOCIAL_TEST_PYTHON
# A Firebird server on 127.0.0.1 for the tests that prove the remote mode.
# shellcheck source=/dev/null
source "$root/scripts/fbserver.sh"

# A failed test is run once more, and the run fails only when it fails again:
# the suite runs in parallel on machines whose load nobody controls, and a case
# that waits on a server or a clock can lose a race once. Every first failure
# stays in the output, and each test that passed only the second time is
# listed at the end: flaky tests are to be seen and mended, not hidden.
retried="$(mktemp)"
failed=0
run_tests() {
    local dir="$1" timeout="$2"
    shift 2
    local status=0
    ctest --test-dir "$dir" --output-on-failure --parallel "$test_jobs" --timeout "$timeout" \
        --repeat until-pass:2 "$@" || status=$?
    # ctest writes each run of a test to its log: a test with two runs whose
    # last one passed needed the second run. A test is a suite of a program:
    # the cases that failed in its first run are named after it.
    local log="$dir/Testing/Temporary/LastTest.log"
    [ -f "$log" ] && awk -v dir="$dir" '
        /^[0-9]+\/[0-9]+ Testing: / { sub(/^[0-9]+\/[0-9]+ Testing: /, ""); name = $0; runs[name]++ }
        /^\[  FAILED  \] [^ ]+ .*\([0-9]+ ms\)$/ && runs[name] == 1 {
            c = $4; sub(/,$/, "", c)
            if (!((name, c) in seen)) { seen[name, c] = 1; cases[name] = cases[name] (cases[name] ? ", " : "") c }
        }
        /^Test Passed\./ { passed[name] = 1 } /^Test Failed\./ { passed[name] = 0 }
        END { for (n in runs) if (runs[n] > 1 && passed[n]) print dir ": " n (cases[n] ? " (" cases[n] ")" : "") }
    ' "$log" >>"$retried"
    if [ "$status" -ne 0 ]; then failed=1; fi
}

# The month-end test: its own program first, then it runs in the background
# (in a session of its own, so that an early end of this script stops it and
# the test program it started), with its own ctest log and list of retried
# tests, while everything else is built and tested.
mes_dir="$build/tests/export/mes_longo"
mes_log="$(mktemp)"
mes_retried="$(mktemp)"
mes_pid=
asan_pid=
cleanup() {
    for pid in "$mes_pid" "$asan_pid"; do
        if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
            kill -TERM -- "-$pid" 2>/dev/null || true
        fi
    done
    fbserver_stop
}
fbserver_start
trap cleanup EXIT

# The sanitizer build, in a session of its own like the month-end test, at the
# lowest priority: it runs on the cores the Release build and tests leave idle
# and is waited for before its tests.
step "Compilação com sanitizers ($asan) em segundo plano, na menor prioridade"
asan_targets="esocial_leitores esocial_fuzz"
if [ "$sanitizers" = 1 ]; then asan_targets=all; fi
asan_log="$(mktemp)"
setsid -w nice -n 19 bash -c '
    set -e
    # A session of its own is a scheduling group of its own, which the
    # kernel shares out as an equal of the rest whatever its niceness: the
    # group is made nice too (refused now and then to an ordinary user, who
    # may change it only ten times a second: once more, then without).
    echo 19 2>/dev/null >/proc/self/autogroup || { sleep 0.2; echo 19 2>/dev/null >/proc/self/autogroup; } || true
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DESOCIAL_SANITIZE=ON -DESOCIAL_BUILD_FUZZ=ON -DESOCIAL_BUILD_BENCH=OFF >/dev/null
    cmake --build "$2" --parallel "$3" --target $4
' _ "$root" "$asan" "$jobs" "$asan_targets" >"$asan_log" 2>&1 &
asan_pid=$!

step "Compilação Release ($build): o teste do fim do mês primeiro"
ESOCIAL_JOBS="$jobs" "$root/scripts/build.sh" export_mes_longo_tests
step "Teste do fim do mês (mes_longo) em segundo plano"
export -f run_tests
setsid -w env jobs=1 retried="$mes_retried" bash -c 'failed=0; run_tests "$@"; exit "$failed"' \
    _ "$mes_dir" 1800 -L '^mes_longo$' >"$mes_log" 2>&1 &
mes_pid=$!
step "Compilação Release ($build): o resto"
ESOCIAL_JOBS="$jobs" "$root/scripts/build.sh"

# Programs that are not test programs (the fuzz targets) read the same lists.
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1"

step "Testes Release (menos o do fim do mês)"
run_tests "$build" 600 -LE '^mes_longo$'

step "Compilação com sanitizers ($asan): aguardando o fim"
asan_status=0
wait "$asan_pid" || asan_status=$?
asan_pid=
cat "$asan_log"
rm -f "$asan_log"
if [ "$asan_status" -ne 0 ]; then
    step "Fim: a compilação com sanitizers falhou"
    exit 1
fi

if [ "$sanitizers" = 1 ]; then
    step "Testes com sanitizers (todos)"
    # Here the second run also covers a leak check at exit stopped by the
    # tracer's own crash (it stops the embedded engine's threads, which now and
    # then are still leaving); a second failure, or any report, fails the run.
    run_tests "$asan" 900 -LE '^(leitores|fuzz|fuzz_ci)$'
    labels='^(fuzz|fuzz_ci)$'
else
    labels='^(leitores|fuzz|fuzz_ci)$'
fi
# One run, so the short readers' tests and the fuzz step's check fill the cores
# the fuzz targets leave between them; each fuzz target still runs its fixed
# time with the time limit per input, and the slow reader must still fail.
step "Sanitizers: leitores de dados de fora, fuzzing (tempo fixo por alvo, limite por entrada) e o leitor lento"
run_tests "$asan" 900 -L "$labels"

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
        source "$2/scripts/runtime-dir.sh"
        "$1/tools/dbbuilder/esocial-dbbuilder" --demo "$TMPDIR/PALUM.GDB"
        source "$2/scripts/fbserver.sh"
        fbserver_start
        trap fbserver_stop EXIT
        "$1/tests/platform/platform_tests" --gtest_filter="Engines/DatabaseTest.*" --gtest_brief=1
    ' _ "$build" "$root" || failed=1
    rm -rf "$work"
fi

step "Teste do fim do mês (mes_longo): aguardando o fim"
mes_status=0
wait "$mes_pid" || mes_status=$?
mes_pid=
cat "$mes_log"
cat "$mes_retried" >>"$retried"
rm -f "$mes_log" "$mes_retried"
if [ "$mes_status" -ne 0 ]; then failed=1; fi

step "Testes que só passaram na segunda execução"
if [ -s "$retried" ]; then
    sort "$retried"
else
    echo "nenhum"
fi
rm -f "$retried"
if [ "$failed" -ne 0 ]; then
    step "Fim: houve falhas"
    exit 1
fi
step "Fim"
