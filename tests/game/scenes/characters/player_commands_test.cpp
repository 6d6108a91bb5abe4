/*
 * Checks which commands a player is offered, shown and able to pay for, and what those commands
 * are worth. The fixture loads a small command catalogue into the shared loader and gives each
 * player the same lists of ids, so the results follow from role, position, ball, guts and
 * cooldowns. Queries return command lists, which are reduced to ids and compared in order. Time
 * moves only when a test steps the field or waits, so cooldowns, recovery windows and bonuses can
 * be checked to the millisecond.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scenes/screens/world/game_events.h"
#include "game/utils/data_loader.h"
#include "player_field.h"

namespace game {
namespace {

using engine::Vector2;
using testing::PlayerField;

// Keeps the order and any duplicates, so comparing the result also tests the sequence in which
// commands are offered. The list must hold no null entries.
std::vector<std::string> ids_of(const Player::CommandList& commands) {
    std::vector<std::string> ids;
    for (const auto& command : commands) ids.push_back(command->id);
    return ids;
}

class PlayerCommands : public ::testing::Test {
protected:
    // The loader joins the field's tree before any lookup, because `command` and the players reach
    // it through its global instance. The field is already complete when this body runs, although
    // it is declared last.
    PlayerCommands() {
        field.services.tree.get_root()->make_child<DataLoader>(std::string(SOCCER_TEST_DATA_DIR) +
                                                               "/player_commands");
    }

    // Gives every player the full catalogue whatever his role, so a command missing from a result
    // was filtered out and not simply unowned. One special id has no data behind it, and 100 guts
    // rule out cost as a reason unless a test lowers them.
    Player* spawn(Vector2 at = {300, 190}, PlayerRole role = PlayerRole::MIDFIELD) {
        Player* player = field.spawn("FRANCE", at, role);
        player->command_ids = {"pass",           "dribble", "shoot",    "one_two",
                               "free_kick_curl", "block_a", "block_b",  "slide",
                               "catch",          "header",  "air_block"};
        player->special_move_ids = {"wall_pass", "rocket", "weave", "tiger_dive", "no_such_move"};
        player->spirit = 100.0;
        return player;
    }

    // Returns a borrowed pointer without keeping a reference, so it relies on the loader holding
    // the resource for as long as the test uses it.
    static CommandResource* command(const std::string& id) {
        return DataLoader::instance()->get_command(id).get();
    }

    // Derived from the two goals, so the cases stay on the boundary if the pitch's dimensions
    // change.
    double halfway_x() const {
        return (field.home_goal->get_center_target_position().x +
                field.away_goal->get_center_target_position().x) /
               2.0;
    }

    PlayerField field;
};

// The pair lies one unit before the halfway point and exactly on it, which shows that the boundary
// itself counts as the attacking half. Base commands come first in the results and special moves
// after them, each in the order of the player's own list.
TEST_F(PlayerCommands, OpenPlayOffersShootAndShotSpecialsFromTheAttackingHalfOn) {
    struct Case {
        const char* what;
        double offset_from_halfway;
        std::vector<std::string> offered;
    } cases[] = {
        {"own half", -1.0, {"pass", "dribble", "wall_pass", "weave"}},
        {"on the halfway point", 0.0, {"pass", "dribble", "shoot", "wall_pass", "rocket", "weave"}},
    };
    for (const auto& c : cases) {
        Player* carrier = spawn({halfway_x() + c.offset_from_halfway, 190});
        field.carry(carrier);
        // The base one-two never comes up in open play; only its special moves do.
        EXPECT_EQ(ids_of(carrier->get_available_open_play_attack_commands()), c.offered) << c.what;
        // Freeing is deferred, so a frame is stepped to remove this carrier before the next case
        // spawns his own.
        carrier->queue_free();
        field.step();
    }
}

TEST_F(PlayerCommands, OpenPlayPreferenceKeepsBaseActionOrSpecialParent) {
    Player* carrier = spawn({halfway_x() + 50, 190});
    field.carry(carrier);
    // A special move passes on its parent's name: `wall_pass` through the one-two and `rocket`
    // through the shot. The preference only filters. Although the one-two is named first, `shoot`
    // still leads, because the order comes from the player's lists.
    EXPECT_EQ(ids_of(carrier->get_available_open_play_attack_commands({"one_two", "shoot"})),
              (std::vector<std::string>{"shoot", "wall_pass", "rocket"}));
}

TEST_F(PlayerCommands, PhaseDecidesWhoIsShownWhat) {
    Player* outfield = spawn();
    Player* keeper = spawn({60, 190}, PlayerRole::GOALIE);
    // The step comes before the height is set; afterwards the ball's own motion would have changed
    // the height before the queries read it.
    field.step();
    Ball* ball = field.ball;
    ball->height = 20.0;
    ball->height_velocity = 0.0;
    ASSERT_TRUE(ball->can_start_aerial_duel());

    EXPECT_EQ(ids_of(outfield->get_showable_commands()),
              (std::vector<std::string>{"block_a", "block_b", "slide", "header", "air_block"}));
    EXPECT_EQ(ids_of(keeper->get_showable_commands("keeper")),
              (std::vector<std::string>{"catch", "tiger_dive"}));
    EXPECT_TRUE(keeper->get_showable_commands("aerial_attack").empty());
    EXPECT_TRUE(keeper->get_showable_commands("aerial_defense").empty());

    ball->height = 0.0;
    EXPECT_TRUE(outfield->get_showable_commands("aerial_attack").empty());
    // Having the ball opens the pass to him and closes the block, yet asking for the keeper phase
    // by name still yields his saves.
    field.carry(keeper);
    EXPECT_EQ(ids_of(keeper->get_showable_commands("keeper")),
              (std::vector<std::string>{"catch", "tiger_dive"}));
    EXPECT_FALSE(keeper->can_show_command(command("block_a")));
    EXPECT_TRUE(keeper->can_show_command(command("pass")));
}

TEST_F(PlayerCommands, SetPiecesSentOffPlayersAndGutsLimitTheCatalogue) {
    Player* carrier = spawn({halfway_x() + 50, 190});
    field.carry(carrier);
    CommandResource* set_piece = command("free_kick_curl");
    EXPECT_FALSE(carrier->can_show_command(set_piece));
    EXPECT_FALSE(carrier->can_play_command(set_piece));

    // Too dear to play but still shown.
    carrier->spirit = 25.0;
    EXPECT_TRUE(carrier->can_show_command(command("rocket")));
    EXPECT_FALSE(carrier->can_play_command(command("rocket")));
    // `rocket` costs 30, as the cooldown test shows, so 25 guts fall short. The list of available
    // commands drops what he cannot pay for, while the showable one keeps it.
    EXPECT_EQ(ids_of(carrier->get_available_commands_for_actions({"shoot"})),
              (std::vector<std::string>{"shoot"}));
    EXPECT_EQ(ids_of(carrier->get_showable_commands_for_actions({"shoot"})),
              (std::vector<std::string>{"shoot", "rocket"}));
    // A refused payment must take nothing, not even the part he could afford.
    EXPECT_FALSE(carrier->spend_command(command("rocket")));
    EXPECT_DOUBLE_EQ(carrier->spirit, 25.0);

    carrier->set_active_for_play(false);
    EXPECT_FALSE(carrier->can_show_command(command("pass")));
    EXPECT_TRUE(carrier->get_showable_commands().empty());
}

// A special move starts its cooldown when it is paid for. The window is closed at 3999 ms and open
// at exactly 4000, so its end is exclusive.
TEST_F(PlayerCommands, SpecialMoveCoolsDownForItsWholeWindow) {
    Player* carrier = spawn({halfway_x() + 50, 190});
    carrier->speed = 75.0;
    carrier->technique = 190.0;  // a 4 s cooldown
    field.carry(carrier);
    CommandResource* rocket = command("rocket");
    ASSERT_TRUE(carrier->spend_command(rocket));
    EXPECT_DOUBLE_EQ(carrier->spirit, 70.0);
    EXPECT_EQ(carrier->get_command_cooldown_remaining_ms(rocket), 4000);

    PlayerField::wait_ms(3999);
    EXPECT_FALSE(carrier->can_show_command(rocket));
    EXPECT_FALSE(carrier->spend_command(rocket));
    // With 70 guts left the cost of 30 is no obstacle, so the empty list can come only from the
    // cooldown.
    EXPECT_EQ(ids_of(carrier->get_context_special_moves("shoot")), std::vector<std::string>{});
    PlayerField::wait_ms(1);
    EXPECT_TRUE(carrier->can_show_command(rocket));
    // The expired entry is gone once the command has been queried, so the map does not pile up old
    // cooldowns.
    EXPECT_TRUE(carrier->command_cooldowns_until_msec.empty());
    EXPECT_EQ(carrier->get_command_cooldown_remaining_ms(rocket), 0);

    CommandResource* pass = command("pass");
    // Base commands have no cooldown, so three in a row with no time between them all succeed.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(carrier->spend_command(pass));
    EXPECT_FALSE(carrier->is_command_on_cooldown(pass));
    EXPECT_EQ(carrier->get_command_cooldown_remaining_ms(pass), 0);
}

TEST_F(PlayerCommands, SecondYellowOrRedSendsOffOnce) {
    struct Case {
        const char* what;
        std::vector<std::string> cards;
        bool sent_off;
        int sent_off_signals;
    } cases[] = {
        {"one yellow", {"yellow"}, false, 0},
        {"a foul without a card", {"", "Yellow"}, false, 0},
        {"two yellows", {"yellow", "yellow"}, true, 1},
        {"two yellows then red", {"yellow", "yellow", "red"}, true, 1},
        {"red then yellow", {"red", "yellow"}, true, 1},
    };
    for (const auto& c : cases) {
        Player* player = spawn();
        int signals = 0;
        // The callback captures locals of this iteration by reference, so it must be disconnected
        // before they go out of scope. Players from earlier cases are still on the field, hence
        // the comparison with this one.
        field.services.events->player_sent_off.connect([&](Player* who) {
            if (who == player) ++signals;
        });
        // The cards are applied in order to one player. Any that follow the sending-off must not
        // raise the signal again, which is why three cards still expect a count of 1.
        for (const auto& card : c.cards) player->apply_disciplinary_card(card);
        EXPECT_EQ(!player->is_active_for_play(), c.sent_off) << c.what;
        EXPECT_EQ(signals, c.sent_off_signals) << c.what;
        field.services.events->player_sent_off.disconnect_all();
    }
}

// Recovery pressure starts at its peak and falls linearly to zero over the window: a catch leaves
// 0.18, then 0.09 after 210 of its 420 ms. `slide` is no keeper save, so it costs nothing and
// leaves no pressure even for a goalkeeper.
TEST_F(PlayerCommands, KeeperSaveDrainsGutsAndLeavesFadingRecovery) {
    struct Case {
        const char* id;
        double drain;
        int64_t window_ms;
        double peak;
    } cases[] = {
        {"catch", 18.0, 420, 0.18},
        {"tiger_dive", 36.0, 1250, 0.52},
        {"slide", 0.0, 0, 0.0},
    };
    for (const auto& c : cases) {
        Player* keeper = spawn({60, 190}, PlayerRole::GOALIE);
        keeper->spirit = 100.0;
        CommandResource* save = command(c.id);
        keeper->spend_keeper_save_guts(save);
        EXPECT_DOUBLE_EQ(keeper->spirit, 100.0 - c.drain) << c.id;
        keeper->apply_keeper_recovery(save);
        EXPECT_DOUBLE_EQ(keeper->get_keeper_recovery_pressure(), c.peak) << c.id;
        PlayerField::wait_ms(c.window_ms / 2);
        EXPECT_NEAR(keeper->get_keeper_recovery_pressure(), c.peak / 2.0, 1e-3) << c.id;
        // Waits for the remainder rather than a second half, so the total is the full window even
        // if its length were odd.
        PlayerField::wait_ms(c.window_ms - c.window_ms / 2);
        EXPECT_DOUBLE_EQ(keeper->get_keeper_recovery_pressure(), 0.0) << c.id;
    }

    // A special move always leaves a window; the drain never takes guts below zero.
    Player* keeper = spawn({60, 190}, PlayerRole::GOALIE);
    // The drain of 36 exceeds the 10 he has. Unlike a command's cost it is not refused: it takes
    // what there is.
    keeper->spirit = 10.0;
    keeper->spend_keeper_save_guts(command("tiger_dive"));
    EXPECT_DOUBLE_EQ(keeper->spirit, 0.0);

    // Outfield players neither pay a save nor carry its pressure.
    Player* outfield = spawn();
    outfield->spend_keeper_save_guts(command("catch"));
    outfield->apply_keeper_recovery(command("catch"));
    EXPECT_DOUBLE_EQ(outfield->spirit, 100.0);
    EXPECT_DOUBLE_EQ(outfield->get_keeper_recovery_pressure(), 0.0);
}

TEST_F(PlayerCommands, CommandScoreFromRatingsBonusAndPower) {
    struct Case {
        const char* what;
        const char* base_action;
        double power;
        double body_scale;
        double bonus;
        int score;
    } cases[] = {
        {"dribble with a low centre", "dribble", 20, 0.95, 1.0, 146},
        {"dribble boosted", "dribble", 20, 0.95, 1.2, 172},
        {"catch", "catch", 30, 1.0, 1.0, 178},
        {"dive: keeper base alone", "dive", 0, 1.0, 1.0, 142},
        {"unknown action scores from technique", "bicycle", 5, 1.0, 1.0, 155},
        {"overhead kick weights sum past one", "overhead_kick", 0, 1.0, 1.0, 136},
        {"jump block boosts its flat 7 too", "jump_block", 0, 1.0, 1.5, 182},
    };
    for (const auto& c : cases) {
        Player* player = spawn();
        player->technique = 150.0;
        player->speed = 80.0;
        player->defense = 100.0;
        player->head = 120.0;
        player->shot = 120.0;
        player->body_scale = c.body_scale;
        // The ratings are set first and the bonus is kept apart from them, so the stored values
        // stay unboosted. Cases at 1.0 run with no bonus active at all.
        if (c.bonus > 1.0) player->apply_pass_receive_bonus(c.bonus, 1000);
        CommandResource command;
        command.base_action = c.base_action;
        command.power = c.power;
        EXPECT_EQ(player->get_command_score(&command), c.score) << c.what;
    }
}

// The choice depends on list order only when scores tie, so swapping the two ids must swap the
// result. With just these two left there is no answer to a shot, and the result is null.
TEST_F(PlayerCommands, BestCounterTakesTheFirstOfEqualScores) {
    Player* defender = spawn();
    defender->defense = 100.0;
    defender->speed = 80.0;
    // Tackle and charge score alike; the one listed first wins.
    EXPECT_EQ(defender->get_best_counter_command("dribble")->id, "block_a");
    defender->command_ids = {"block_b", "block_a"};
    EXPECT_EQ(defender->get_best_counter_command("dribble")->id, "block_b");
    EXPECT_EQ(defender->get_best_counter_command("shoot"), nullptr);
    EXPECT_TRUE(defender->get_counter_commands_for_command(command("pass")).empty());
    // `slide` counters a pass and `block_a` does not, so the filter must keep only the one that
    // fits.
    defender->command_ids = {"block_a", "slide"};
    EXPECT_EQ(ids_of(defender->get_counter_commands_for_command(command("pass"))),
              std::vector<std::string>{"slide"});
    EXPECT_TRUE(defender->get_counter_commands_for_command(nullptr).empty());
}

// The snapshot does not boost every term. In the dribble rating the body's 4.2 is multiplied by
// 1.2 along with the rest, but the flat 7 of the shot block and the 0.595 taken from aerial
// control stay as they are, and guts are not boosted at all.
TEST_F(PlayerCommands, ActorDataIsASnapshotOfBoostedRatings) {
    Player* player = spawn();
    player->technique = 100.0;
    player->speed = 50.0;
    player->defense = 100.0;
    player->head = 100.0;
    player->shot = 100.0;
    player->body_scale = 0.95;
    player->apply_pass_receive_bonus(1.2, 1000);

    const Player::CommandActorData data = player->get_command_actor_data();
    EXPECT_DOUBLE_EQ(data.get("technique").as_real(), 120.0);
    EXPECT_NEAR(data.get("dribble").as_real(), 0.7 * 120 + 0.22 * 60 + 1.2 * 4.2, 1e-9);
    EXPECT_NEAR(data.get("aerial_control").as_real(), 120.0 - 0.595, 1e-9);
    EXPECT_NEAR(data.get("shot_block").as_real(), 0.78 * 120 + 0.1 * 60 + 0.24 * 120 + 7, 1e-9);
    EXPECT_NEAR(data.get("keeper").as_real(), 0.92 * 120 + 0.3 * 120 + 0.18 * 60, 1e-9);
    EXPECT_DOUBLE_EQ(data.get("guts").as_real(), 100.0);

    // Later changes leave the snapshot alone; an expired bonus is gone on the next read.
    player->spirit = 10.0;
    // One millisecond past the bonus's 1000, so the next read finds it expired and resets the
    // multiplier to 1.0. The old snapshot still holds the 100 guts from before the change.
    PlayerField::wait_ms(1001);
    const Player::CommandActorData later = player->get_command_actor_data();
    EXPECT_DOUBLE_EQ(data.get("guts").as_real(), 100.0);
    EXPECT_DOUBLE_EQ(later.get("technique").as_real(), 100.0);
    EXPECT_DOUBLE_EQ(player->pass_receive_bonus_multiplier, 1.0);

    // A ball without a stored shot answers with the player's ratings of the moment.
    EXPECT_DOUBLE_EQ(field.ball->get_shot_actor_data(player).get("guts").as_real(), 10.0);
    // With neither a stored shot nor a player to ask, the answer is an empty record and not a
    // failure.
    EXPECT_TRUE(field.ball->get_shot_actor_data(nullptr).empty());
}

// An id without data is passed over without stopping the query, so the rest of the list still
// comes through.
TEST_F(PlayerCommands, MissingIdsAreSkippedAndDuplicatesNotAppended) {
    Player* keeper = spawn({60, 190}, PlayerRole::GOALIE);
    // "no_such_move" is in the list but not in the data.
    EXPECT_EQ(ids_of(keeper->get_available_commands("keeper")),
              (std::vector<std::string>{"catch", "tiger_dive"}));
    Player::CommandList list;
    // The helper guards the list on its own: the second append of the same command and the null
    // both leave it unchanged, which keeps it fit for `ids_of`, where every entry is dereferenced.
    Player::append_unique_command_resource(list, DataLoader::instance()->get_command("pass"));
    Player::append_unique_command_resource(list, DataLoader::instance()->get_command("pass"));
    Player::append_unique_command_resource(list, nullptr);
    EXPECT_EQ(ids_of(list), std::vector<std::string>{"pass"});
}

}  // namespace
}  // namespace game
