#!/bin/sh
# set_piece_figures: plays seeded friendlies headless and counts, from their event logs, how
# penalties and saves end: penalties taken, those whose taker beat the keeper, those that
# scored from the kick, those where a defending outfielder had the ball before the keeper had
# played, saves the keeper won and then conceded within a second (with nobody on the ball in
# between, and after someone played it again), and passes received after the final whistle.
#
#   tools/set_piece_figures/set_piece_figures.sh [--game BIN] [--seeds "S ..."] SCRIPT...
#
# Every script runs with every seed (default seeds 1..8); a run plays on from the friendly
# into whatever the script's menus lead to. BIN defaults to the release build.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
game="$root/build/release/soccer"
seeds="1 2 3 4 5 6 7 8"
while [ $# -gt 0 ]; do
    case "$1" in
        --game) game=$2; shift 2 ;;
        --seeds) seeds=$2; shift 2 ;;
        --) shift; break ;;
        -*) echo "set_piece_figures: unknown option $1" >&2; exit 2 ;;
        *) break ;;
    esac
done
[ $# -gt 0 ] || { echo "usage: $0 [--game BIN] [--seeds \"S ...\"] SCRIPT..." >&2; exit 2; }
[ -x "$game" ] || { echo "set_piece_figures: no game at $game (build the release preset)" >&2; exit 2; }

for script in "$@"; do
    for seed in $seeds; do
        echo "match $seed $(basename "$script")"
        "$game" --headless --seed "$seed" --script "$script" --verbose 2>/dev/null |
            grep -E '^[0-9]+ [a-z_]+( |$)|screen IN_GAME' || true
    done
done | awk '
function value(key,    i, n, kv) {
    for (i = 3; i <= NF; ++i) {
        n = index($i, "=")
        if (n > 0 && substr($i, 1, n - 1) == key) return substr($i, n + 1)
    }
    return ""
}
function country(player) { sub(/\/.*/, "", player); return player }
function close_penalty() {
    if (!open) return
    penalties++
    if (beaten) beaten_count++
    if (beaten && scored) beaten_scored++
    if (scored && !keeper_played)
        pending_report = pending_report "  scored without a keeper duel: " match_name " frame " penalty_frame "\n"
    if (beaten && !scored)
        pending_report = pending_report "  beaten but not scored: " match_name " frame " penalty_frame "\n"
    if (scored) scored_count++
    if (outfield_first) outfield_count++
    if (pending_report != "") reports = reports pending_report
    open = 0
}
$1 == "match" {
    close_penalty(); runs++; match_name = $2 " " $3; over = 0
    delete keepers; delete won_at; next
}
/screen IN_GAME/ { played++; next }
{ frame = $1 + 0; event = $2 }
event == "duel_start" && value("kind") == "keeper" { keepers[value("defenders")] = 1 }
event == "restart" {
    close_penalty()
    if (value("kind") == "penalty_kick") {
        open = 1; taker = value("taker"); shot = ""; keeper_played = 0; beaten = 0
        penalty_frame = frame
        scored = 0; outfield_first = 0; pending_report = ""
    }
}
event == "kickoff" || event == "game_over" { close_penalty() }
event == "game_over" { over = 1 }
event == "kickoff" { over = 0 }
event == "pass_received" && over { late_receptions++ }
open && event == "shot" && shot == "" && value("by") == taker { shot = value("id") }
open && shot != "" && !keeper_played && event == "duel_result" && value("kind") == "keeper" &&
    value("attacker") == taker {
    keeper_played = 1
    if (value("winner") == "attack") beaten = 1
}
open && shot != "" && event == "shot_result" && value("id") == shot &&
    value("outcome") == "goal" { scored = 1 }
open && shot != "" && !keeper_played && event == "possession" {
    holder = value("player")
    if (country(holder) != country(taker)) {
        if (holder in keepers) { keeper_played = 1 }
        else if (!outfield_first) {
            outfield_first = 1
            pending_report = pending_report "  outfield first: " match_name " frame " frame " " holder "\n"
        }
    }
}
event == "duel_result" && value("kind") == "keeper" && value("winner") == "defense" {
    c = country(value("defenders"))
    won_at[c] = frame; won_by[c] = value("defenders"); played_since[c] = 0
}
event == "possession" || event == "shot" {
    for (c in won_at) played_since[c] = 1
}
event == "goal" {
    c = value("scored_on")
    if ((c in won_at) && frame - won_at[c] <= 60) {
        if (played_since[c]) {
            conceded_later++
            reports = reports "  won save, ball played again, then conceded: " match_name " frame " frame " " won_by[c] "\n"
        } else {
            conceded++
            reports = reports "  won save then his own net: " match_name " frame " frame " " won_by[c] "\n"
        }
    }
    delete won_at[c]
}
END {
    close_penalty()
    printf "runs %d, matches played in them %d\n", runs, played
    printf "penalties %d\n", penalties
    printf "penalties whose taker beat the keeper %d, of them scored %d\n", beaten_count, beaten_scored
    printf "penalties scored from the kick %d\n", scored_count
    printf "penalties with a defending outfielder on the ball before the keeper %d\n", outfield_count
    printf "keepers who won the save and had its ball in their net within a second %d\n", conceded
    printf "keepers who won the save and conceded within a second after the ball was played again %d\n", conceded_later
    printf "passes received after the final whistle %d\n", late_receptions
    printf "%s", reports
}'
