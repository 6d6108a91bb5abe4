#!/usr/bin/env bash
# Counts, over seeded friendlies played with a script, the shots that beat the human's keeper
# after he held his save hand open for a second or more, and how many of them went in; beside
# it, the same for the CPU keeper's instant answer (a keeper duel no human menu came before).
#
#   tools/keeper_beaten.sh SOCCER SCRIPT FIRST LAST [JOBS]
#   tools/keeper_beaten.sh build/release/soccer ../shared/repro/slow-human.txt 1 50
#
# A shot counts as beating the keeper when his duel ends winner=attack; it went in when a goal
# comes before the next possession, shot, restart, duel, kick-off or whistle.
set -euo pipefail

if [[ $# -lt 4 ]]; then
  sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
soccer=$1 script=$2 first=$3 last=$4 jobs=${5:-4}
[[ -x $soccer ]] || { echo "no game at $soccer" >&2; exit 2; }
[[ -f $script ]] || { echo "no script at $script" >&2; exit 2; }

one_seed() {
  "$1" --headless --seed "$3" --script "$2" --verbose 2>/dev/null |
    awk -v seed="$3" '
      function field(name,   i) {
        for (i = 3; i <= NF; ++i) if (index($i, name "=") == 1) return substr($i, length(name) + 2)
        return ""
      }
      function close_open(goal) { if (open_kind != "") print seed, open_kind, open_command, goal; open_kind = "" }
      $1 !~ /^[0-9]+$/ { next }
      $2 == "goal" { close_open("goal"); next }
      $2 ~ /^(possession|shot|restart|duel_start|kickoff|game_over)$/ { close_open("none") }
      $2 == "menu_open" && field("kind") == "keeper_save" && field("control") == "human" {
        if (!(field("id") in opened)) opened[field("id")] = $1
      }
      $2 == "menu_close" && field("kind") == "keeper_save" && (field("id") in opened) {
        held = $1 - opened[field("id")]; delete opened[field("id")]; after_close = 1; next
      }
      $2 == "duel_result" && field("kind") == "keeper" && field("winner") == "attack" {
        if (!after_close) { open_kind = "cpu"; open_command = field("attack_command") }
        else if (held >= 60) { open_kind = "human"; open_command = field("attack_command") }
      }
      { after_close = 0 }
      END { close_open("none") }'
}
export -f one_seed

seq "$first" "$last" | xargs -P "$jobs" -I{} bash -c 'one_seed "$@"' _ "$soccer" "$script" {} |
  awk '
    $3 ~ /^(shoot|volley|header)$/ { kind = "ordinary" }
    $3 ~ /^special_(tiger_shot|eagle_shot|tiger_header|genius_volley|overhead_kick)$/ { kind = "special" }
    $3 !~ /^(shoot|volley|header|special_(tiger_shot|eagle_shot|tiger_header|genius_volley|overhead_kick))$/ { next }
    { n[$2 " " kind]++; if ($4 == "goal") g[$2 " " kind]++ }
    END {
      printf "ordinary shots beating the human keeper (hand held >= 1 s): %d, goals %d\n", n["human ordinary"], g["human ordinary"]
      printf "special shots beating the human keeper (hand held >= 1 s):  %d, goals %d\n", n["human special"], g["human special"]
      printf "ordinary shots beating the CPU keeper (instant answer):     %d, goals %d\n", n["cpu ordinary"], g["cpu ordinary"]
    }'
