#!/usr/bin/env bash
# One fuzz target's run in CTest (esocial_fuzz_run in CMakeLists.txt):
#   fuzz-run.sh <target> <seeds> <work folder> <seconds> <time limit per input>
# Besides its seeds, the target starts from a long copy of each seed (the seed
# written again and again up to the longest input a run may take): a short run
# seldom grows an input that long by itself, and only long input shows a
# reader whose time grows with the square of its length. New inputs go to the
# work folder, never to the seeds.
set -euo pipefail
target="$1" seeds="$2" work="$3" seconds="$4" timeout="$5"
max_len=65536
mkdir -p "$work/novos" "$work/longos"
rm -f "$work/longos/"*
for seed in "$seeds"/*; do
    [ -s "$seed" ] || continue
    long="$work/longos/$(basename "$seed")"
    # Doubled until long enough: a few steps even for a seed of one byte.
    cp "$seed" "$long"
    while [ "$(stat -c %s "$long")" -lt "$max_len" ]; do
        cat "$long" "$long" >"$long.2"
        mv "$long.2" "$long"
    done
    truncate -s "$max_len" "$long"
done
exec "$target" -max_total_time="$seconds" -timeout="$timeout" -seed=1 -max_len="$max_len" \
    -rss_limit_mb=2048 -artifact_prefix="$work/" "$work/novos" "$seeds" "$work/longos"
