#!/usr/bin/env bash
# Every test program in the AddressSanitizer and UndefinedBehaviorSanitizer
# build, not only the layers CI runs there (see scripts/test.sh).
set -euo pipefail
ESOCIAL_SANITIZED=all exec bash "$(dirname "${BASH_SOURCE[0]}")/test.sh"
