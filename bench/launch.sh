#!/usr/bin/env bash
# Start-up of the release app from a fresh data directory: headless, and in a window under Xvfb at
# 1920x1080 when xvfb-run is there. Prints the app's own launch lines (time to the first frame and to each
# screen, with processor time and peak memory so far) and the whole run's wall, processor and memory.
set -euo pipefail
app="${1:-build/release/src/app/crayon-garden}"
seconds="${2:-2.6}" # the splash holds 2 s; the run ends just after the main menu shows

run() {
    local label="$1"
    local flag="$2"
    shift 2
    local data
    data="$(mktemp -d)"
    local timing
    timing="$("$@" /usr/bin/time -f "wall %e s, processor %U+%S s, peak memory %M KB" \
        "$app" $flag --seconds "$seconds" --data-dir "$data" 2>&1 >/dev/null | tail -1)"
    echo "launch ($label): $timing"
    grep -E "First frame after|Scene .* (shown|idle) after" "$data/log.txt" | sed 's/^.*\[INFO\] /  /'
    rm -rf "$data"
}

run headless --headless env
if command -v xvfb-run >/dev/null; then
    run "window under Xvfb" "" xvfb-run -a -s "-screen 0 1920x1080x24"
fi
