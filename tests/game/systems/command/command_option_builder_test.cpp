/*
 * Checks which options CommandOptionBuilder makes of an offered command list, mostly by comparing
 * ordered lists of ids. The fixture loads command data from the test data folder; a test then
 * places a player on the field, builds the offered list from that data and hands both to the
 * builder together with a phase. The phase, the menu setting and, in a duel, the attack command in
 * the context decide which of the player's special moves join the list.
 */
#include "game/systems/command/command_option_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scenes/characters/player_field.h"
#include "game/systems/command/command_target_option.h"
#include "game/utils/data_loader.h"
#include "game/utils/game_settings.h"

namespace game {
namespace {

using engine::Array;
using engine::Dictionary;
using engine::Variant;
using testing::PlayerField;
using Ids = std::vector<std::string>;

// Keeps order and repeats, so comparing the result checks where an option stands and that it
// appears once, not just that it is there.
Ids ids_of(const Array& options) {
    Ids ids;
    for (const Variant& option : options)
        ids.push_back(CommandOptionBuilder::get_option_id(option));
    return ids;
}

class CommandOptionBuilderTest : public ::testing::Test {
protected:
    CommandOptionBuilderTest() {
        // command() looks ids up through DataLoader::instance(), so the loader has to be in the
        // tree before a test builds its offered list.
        field.services.tree.get_root()->make_child<DataLoader>(std::string(SOCCER_TEST_DATA_DIR) +
                                                               "/command_options");
    }

    static Variant command(const std::string& id) {
        return Variant(DataLoader::instance()->get_command(id));
    }
    static Array commands(const Ids& ids) {
        Array list;
        for (const std::string& id : ids) list.push_back(command(id));
        return list;
    }

    // A carrier in his own half (no shot specials in open play) with every special move.
    Player* carrier() {
        Player* player = spawn();
        field.carry(player);
        return player;
    }
    Player* spawn() {
        Player* player = field.spawn("FRANCE", {300, 190});
        // Both lists are overwritten, so the expected ids depend on these names and the test data,
        // not on what a spawned player starts with.
        player->command_ids = {"pass", "dribble", "shoot", "tackle"};
        player->special_move_ids = {"through_ball", "weave", "wall_pass", "scissor_tackle",
                                    "sweeping_tackle"};
        return player;
    }

    Array build(const std::string& phase, Player* actor, const Array& offered,
                const Dictionary& context = {}) const {
        return builder.build_options(field.command_mode, "any", phase, actor, offered, context);
    }

    PlayerField field;
    CommandOptionBuilder builder;
};

TEST_F(CommandOptionBuilderTest, CardHandPutsSpecialsBehindTheirBaseCommandAndAddsOpenPlayOnes) {
    // "wall_pass" is an open-play special and hangs on no offered command: it closes the attack
    // list, and the restart list lacks it although "pass" is offered there.
    Player* actor = carrier();
    actor->spirit = 0.0;  // shown even when the guts do not cover them
    // "weave" is both the dribble's variant and an open-play special: it stays at its first place.
    EXPECT_EQ(ids_of(build("attack", actor, commands({"pass", "dribble", "shoot"}))),
              (Ids{"pass", "through_ball", "dribble", "weave", "shoot", "wall_pass"}));
    // Outside the attack phases only the variants of the offered commands join.
    EXPECT_EQ(ids_of(build("restart", actor, commands({"pass", "shoot"}))),
              (Ids{"pass", "through_ball", "shoot"}));
}

TEST_F(CommandOptionBuilderTest, OfferedListComesBackUnchangedForListMenusAndTargetSteps) {
    Player* actor = carrier();
    const Array offered = commands({"pass", "dribble"});
    struct Case {
        const char* what;
        bool card_menu;
        const char* phase;
    } cases[] = {
        {"list menu, attack phase", false, "attack"},
        {"card menu, attack target step", true, "attack_target"},
        {"card menu, restart target step", true, "restart_target"},
        {"card menu, aerial target step", true, "aerial_target"},
    };
    for (const Case& c : cases) {
        // Set anew for each row, as the first row turns the card menu off for the rows after it.
        // The other tests get specials without touching the setting, so a fresh field starts with
        // card menus on.
        field.services.settings->set_card_command_menu_enabled(c.card_menu);
        EXPECT_EQ(ids_of(build(c.phase, actor, offered)), (Ids{"pass", "dribble"})) << c.what;
    }
}

TEST_F(CommandOptionBuilderTest, DuelDefenderIsDealtOnlyVariantsThatAnswerTheAttack) {
    Player* defender = spawn();
    const Array offered = commands({"tackle"});
    // "sweeping_tackle" does not answer a dribble and stays out. Without an attack command in the
    // context there is nothing to filter by, so both variants of the tackle come through.
    EXPECT_EQ(ids_of(build("duel_defense", defender, offered,
                           Dictionary{{"attack_command", command("dribble")}})),
              (Ids{"tackle", "scissor_tackle"}));
    EXPECT_EQ(ids_of(build("duel_defense", defender, offered)),
              (Ids{"tackle", "scissor_tackle", "sweeping_tackle"}))
        << "no attack command known";
}

TEST_F(CommandOptionBuilderTest, RepeatedIdsAndEmptyOptionsAreDropped) {
    Player* actor = carrier();
    auto forward = CommandTargetOption::make_area("area:forward", "Forward Area", {500, 190}, "");
    Array offered = commands({"shoot", "shoot"});
    offered.push_back(Variant());
    offered.push_back(Variant(forward));
    // Same id as the first area but another label and position: the id alone makes it a repeat.
    offered.push_back(Variant(CommandTargetOption::make_area("area:forward", "Again", {}, "")));
    EXPECT_EQ(ids_of(build("restart", actor, offered)), (Ids{"shoot", "area:forward"}));
    const Array kept = build("restart", actor, offered);
    EXPECT_EQ(kept[1].as_resource<CommandTargetOption>(), forward) << "the first one stays";
    EXPECT_TRUE(CommandOptionBuilder::is_target_option(kept[1]));
    EXPECT_FALSE(CommandOptionBuilder::is_target_option(kept[0]));
}

}  // namespace
}  // namespace game
