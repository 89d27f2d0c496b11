#!/usr/bin/env bash
# Landing queue for several developers working in git worktrees of one machine, with batches.
# Usage: tools/land-queue.sh <worktree> <branch>   (CG_LAND_MAIN: the checkout of main, default /work/main)
# First come, first served. Whoever is first in the queue when the lock is free lands everybody waiting
# at once: each branch is rebased onto the one before it, the last worktree runs the whole `./dev test`,
# and main fast-forwards to it. A red batch is undone and its branches then land one at a time.
# Prints LANDED or FAILED (with the reason) at the end.
set -uo pipefail
MAIN=${CG_LAND_MAIN:-/work/main}
wt="$(cd "$1" && pwd)"; br="$2"
q=${CG_LAND_QUEUE:-/tmp/cg-queue2}; mkdir -p "$q/done"
name="$(date +%s%N)-$br"
t="$q/$name"
printf '%s %s %s\n' "$$" "$wt" "$br" >"$t"
trap 'rm -f "$t"' EXIT
echo "queued at $(date -u +%H:%M:%S) as $name"

tickets() { ls "$q" | grep -v '^done$' | sort; }

finish() { # ticket result...
    local tk="$1"; shift
    echo "$*" >"$q/done/$tk"
}

lead() {
    local limit=6 single=0
    if [ -f "$q/single" ]; then limit=1; single=1; fi
    local members=() origs=() wts=() brs=() tip
    tip=$(git -C $MAIN rev-parse HEAD)
    for tk in $(tickets); do
        [ "${#members[@]}" -ge "$limit" ] && break
        read -r pid twt tbr <"$q/$tk" || continue
        if ! kill -0 "$pid" 2>/dev/null; then rm -f "$q/$tk"; continue; fi
        local orig; orig=$(git -C "$twt" rev-parse HEAD)
        if git -C "$twt" rebase -q "$tip" >/tmp/land-$tbr.rebase 2>&1; then
            members+=("$tk"); origs+=("$orig"); wts+=("$twt"); brs+=("$tbr")
            tip=$(git -C "$twt" rev-parse HEAD)
        else
            git -C "$twt" rebase --abort 2>/dev/null || true
            git -C "$twt" reset -q --hard "$orig" 2>/dev/null || true
            finish "$tk" "FAILED at $(date -u +%H:%M:%S): rebase conflict (or a dirty tree) on $tip; rebase yourself on main, commit, run the queue again. $(tail -3 /tmp/land-$tbr.rebase | tr '\n' ' ')"
        fi
    done
    [ "${#members[@]}" -eq 0 ] && return
    local last=$(( ${#members[@]} - 1 ))
    local log="/tmp/land-batch-$(date +%H%M%S%N).log"
    echo "landing batch of ${#members[@]}: ${brs[*]} (test in ${wts[$last]}, log $log)"
    if (cd "${wts[$last]}" && CG_JOBS=10 nice -n -10 ./dev test) >"$log" 2>&1 \
        && git -C $MAIN merge -q --ff-only "$tip"; then
        local msg; msg="LANDED at $(date -u +%H:%M:%S) with batch [${brs[*]}]: $(git -C $MAIN log --oneline -1)"
        for i in "${!members[@]}"; do finish "${members[$i]}" "$msg"; done
        if [ "$single" = 1 ]; then
            local n; n=$(cat "$q/single"); n=$((n - 1))
            if [ "$n" -le 0 ]; then rm -f "$q/single"; else echo "$n" >"$q/single"; fi
        fi
    else
        for i in "${!members[@]}"; do
            git -C "${wts[$i]}" reset -q --hard "${origs[$i]}"
            cp "$log" "/tmp/land-${brs[$i]}.log"
        done
        if [ "${#members[@]}" -eq 1 ]; then
            finish "${members[0]}" "FAILED at $(date -u +%H:%M:%S): tests red after rebase on main (your branch is as before; see /tmp/land-${brs[0]}.log: $(grep -E 'tests failed|FAILED|Failed|error:' "$log" | head -5 | tr '\n' ' '))"
            if [ "$single" = 1 ]; then
                local n; n=$(cat "$q/single"); n=$((n - 1))
                if [ "$n" -le 0 ]; then rm -f "$q/single"; else echo "$n" >"$q/single"; fi
            fi
        else
            # undone; land them one by one to find the red one
            echo "${#members[@]}" >"$q/single"
        fi
    fi
}

exec 9>>"${CG_LAND_LOCK:-/tmp/cg-main.lock}"
while :; do
    if [ -f "$q/done/$name" ]; then
        r=$(cat "$q/done/$name"); rm -f "$q/done/$name"; echo "$r"
        case "$r" in LANDED*) exit 0 ;; *) exit 1 ;; esac
    fi
    first=$(tickets | head -1)
    if [ -n "$first" ]; then
        read -r fpid _ <"$q/$first" || true
        if [ -n "${fpid:-}" ] && ! kill -0 "$fpid" 2>/dev/null; then rm -f "$q/$first"; continue; fi
    fi
    if [ "$first" = "$name" ] && flock -n 9; then
        lead
        flock -u 9
        continue
    fi
    sleep 3
done
