#!/usr/bin/env bash
# Everything CI runs, with every test (not only the readers of outside data)
# built and run once more in the AddressSanitizer and UndefinedBehaviorSanitizer
# build (see scripts/test.sh). Takes longer than a CI run may: run it before a
# change to the readers, the signing or the transports lands.
set -euo pipefail
ESOCIAL_SANITIZERS=1 exec bash "$(dirname "${BASH_SOURCE[0]}")/test.sh"
