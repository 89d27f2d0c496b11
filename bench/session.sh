#!/usr/bin/env bash
# Frame times and memory of whole runs of the release app at 1920x1080, headless: the scripted session,
# then the random-touch monkey (default 600 s of game time, seed 1). Prints each run's summary lines.
#   bench/session.sh [app] [monkey seconds] [seed]
set -euo pipefail
app="${1:-build/release/src/app/crayon-garden}"
seconds="${2:-600}"
seed="${3:-1}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

"$app" --headless --session --out "$out/session" >/dev/null 2>&1 || true
echo "session: $(head -1 "$out/session/summary.txt")"
grep -E "^(Frames|Peak memory)" "$out/session/summary.txt" | sed 's/^/  /'

"$app" --headless --monkey --seed "$seed" --seconds "$seconds" --out "$out/monkey" >/dev/null 2>&1 || true
echo "monkey: $(head -1 "$out/monkey/summary.txt")"
grep -E "^(Actions|Frames|Peak memory|Resident memory)" "$out/monkey/summary.txt" | sed 's/^/  /'
