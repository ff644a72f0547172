#!/usr/bin/env bash
# Everything CI runs, and every test and fuzz target once more in the
# AddressSanitizer and UndefinedBehaviorSanitizer build (see scripts/test.sh).
set -euo pipefail
ESOCIAL_SANITIZERS=1 exec bash "$(dirname "${BASH_SOURCE[0]}")/test.sh"
