/*
 * Checks what the emitter tells the rest of the game about an impact or a resolved duel, and in
 * which order. The fixture listens on the event bus and writes each pause and impact into one log,
 * so a test can compare the whole sequence at once. A special command makes an impact high and
 * asks for a pause before it; without one there is only a low impact. The static pause helpers are
 * checked on their own, and the last test follows a duel result to its two signals.
 */
#include "game/systems/command/command_event_emitter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/resources/command_resource.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/field_fixture.h"

namespace game {
namespace {

using CommandPtr = CommandEventEmitter::CommandPtr;

// A pause of 0 means the command brings no length of its own; the helpers report that as -1 and a
// special impact then falls back to 100 ms.
std::shared_ptr<CommandResource> make_command(const std::string& id, bool special,
                                              int64_t pause_ms = 0) {
    auto command = std::make_shared<CommandResource>();
    command->id = id;
    command->base_action = id;
    command->is_special = special;
    command->cinematic_pause_ms = pause_ms;
    return command;
}

engine::Dictionary choice(Player* player, const std::shared_ptr<CommandResource>& command) {
    engine::Dictionary entry;
    entry.set(CommandResolver::CHOICE_PLAYER, player);
    if (command) entry.set(CommandResolver::CHOICE_COMMAND, command);
    return entry;
}

// The event bus and the match controller, listening as in a match; impacts are logged.
struct EmitterField {
    // The listeners capture this, so a fixture must stay where it was built: copying or moving it
    // would leave them writing into the old object.
    EmitterField() {
        services.events->impact_pause_requested.connect(
            [this](int64_t ms) { log.push_back("pause " + std::to_string(ms)); });
        services.events->impact_received.connect([this](engine::Vector2 at, bool high) {
            log.push_back(std::string(high ? "high" : "low") + " impact");
            impact_at = at;
        });
    }

    Player* player(engine::Vector2 at) {
        // The fixture owns the players. Each sits in its own allocation, so the pointers handed
        // out stay valid when the vector grows.
        players.push_back(std::make_unique<Player>());
        players.back()->set_position(at);
        return players.back().get();
    }

    testing::FieldServices services;
    CommandEventEmitter emitter;
    std::vector<std::unique_ptr<Player>> players;
    std::vector<std::string> log;
    engine::Vector2 impact_at;
};

TEST(CommandEventEmitter, PauseOfASpecialImpact) {
    struct Case {
        int64_t given_ms;
        int64_t paused_ms;
    };
    // Zero and any negative length count as not given and become 100; only a positive length such
    // as 900 is taken as it is. A new fixture for each row keeps an earlier pause from showing in
    // the next one.
    for (const Case& c : std::vector<Case>{{0, 100}, {-1, 100}, {-40, 100}, {900, 900}}) {
        EmitterField field;
        field.emitter.emit_command_impact({10, 20}, true, c.given_ms);
        EXPECT_EQ(field.log, (std::vector<std::string>{"pause " + std::to_string(c.paused_ms),
                                                       "high impact"}));
        // The match controller keeps the requested length instead of its own default.
        EXPECT_TRUE(field.services.manager->is_impact_pause_active());
        EXPECT_EQ(field.services.manager->get_current_impact_pause_ms(), c.paused_ms);
    }
}

TEST(CommandEventEmitter, DuelImpactFromItsCommands) {
    EmitterField field;
    Player* attacker = field.player({100, 100});
    Player* first = field.player({120, 100});
    Player* second = field.player({130, 110});
    const auto plain_attack = make_command("dribble", false);
    const auto special_defense = make_command("special_wall", true, 700);
    const auto plain_defense = make_command("tackle", false, 300);

    // A plain attack against a special defender with 700 ms and a plain one.
    const engine::Array mixed{choice(first, plain_defense), choice(second, special_defense)};
    EXPECT_TRUE(CommandEventEmitter::is_high_impact_duel(plain_attack, mixed));
    // One special among the three commands is enough for a high impact. The longest pause wins,
    // here 700 over 300 and the attacker's 0, and since the attack won it shows at the attacker.
    field.emitter.emit_duel_impact(attacker, plain_attack, mixed, true);
    EXPECT_EQ(field.log, (std::vector<std::string>{"pause 700", "high impact"}));
    EXPECT_EQ(field.impact_at, attacker->get_position());

    // No special anywhere: a spark, no pause. The defence won, so it shows at the first
    // listed defender even though the second was the stronger.
    field.log.clear();
    // The tackle still carries 300 ms, yet no pause is asked for, because a pause needs a special
    // command in the duel. The second defender has no command at all, which must not disturb the
    // result.
    const engine::Array plain{choice(first, plain_defense), choice(second, nullptr)};
    field.emitter.emit_duel_impact(attacker, plain_attack, plain, false);
    EXPECT_EQ(field.log, (std::vector<std::string>{"low impact"}));
    EXPECT_EQ(field.impact_at, first->get_position());

    // A special attacker without a pause of his own against nobody.
    field.log.clear();
    // With neither an attacker nor a defender to stand at, the impact falls on the default
    // position.
    field.emitter.emit_duel_impact(nullptr, make_command("special_drive", true), {}, false);
    EXPECT_EQ(field.log, (std::vector<std::string>{"pause 100", "high impact"}));
    EXPECT_EQ(field.impact_at, engine::Vector2());
}

TEST(CommandEventEmitter, CinematicPauseOfCommands) {
    EXPECT_EQ(CommandEventEmitter::get_command_cinematic_pause_ms(nullptr), -1);
    EXPECT_EQ(CommandEventEmitter::get_command_cinematic_pause_ms(make_command("a", true, 0)), -1);
    // The search for the longest pause skips null commands and ignores the special flag: the plain
    // 250 beats the special 80.
    EXPECT_EQ(CommandEventEmitter::get_max_command_cinematic_pause_ms(
                  {nullptr, make_command("a", false, 250), make_command("b", true, 80)}),
              250);
    EXPECT_EQ(CommandEventEmitter::get_max_command_cinematic_pause_ms({nullptr}), -1);
    EXPECT_EQ(CommandEventEmitter::get_duel_cinematic_pause_ms(
                  make_command("shoot", false, 0),
                  {choice(nullptr, make_command("catch", false, 0)), engine::Dictionary()}),
              -1);
}

TEST(CommandEventEmitter, DuelResultThenItsBreakdown) {
    EmitterField field;
    GameEvents& events = *field.services.events;
    Player* attacker = field.player({0, 0});
    Player* defender = field.player({5, 0});
    std::vector<std::string> heard;
    events.command_duel_resolved.connect(
        [&](Player* who, const CommandPtr&, int64_t attack, const GameEvents::Players& defenders,
            const GameEvents::Commands& commands, int64_t defense, bool won) {
            EXPECT_EQ(who, attacker);
            EXPECT_EQ(defenders, GameEvents::Players{defender});
            EXPECT_EQ(commands.size(), 1u);
            heard.push_back("resolved " + std::to_string(attack) + "-" + std::to_string(defense) +
                            (won ? " won" : " lost"));
        });
    engine::Dictionary breakdown;
    events.command_duel_breakdown_resolved.connect(
        [&](Player*, const CommandPtr&, const GameEvents::Players&, const GameEvents::Commands&,
            const engine::Dictionary& result) {
            heard.push_back("breakdown");
            breakdown = result;
        });

    // After a foul the executor calls the attacker the winner whatever the result says.
    engine::Dictionary result{
        {"winner_side", "defense"}, {"attack_score", 40}, {"defense_score", 70}};
    const CommandPtr tackle = make_command("tackle", false);
    // The winner is passed apart from the result, and the signal follows that argument: the log
    // says won although winner_side names the defence. Only the scores 40 and 70 are read from the
    // result.
    field.emitter.emit_command_duel_resolved(attacker, make_command("dribble", false), {defender},
                                             {tackle}, true, result);
    EXPECT_EQ(heard, (std::vector<std::string>{"resolved 40-70 won", "breakdown"}));
    // The very result travels on, so keys added to it later are seen by the listeners.
    EXPECT_TRUE(breakdown.same_as(result));

    heard.clear();
    // An empty result gives scores of 0 and still sends both signals. The missing attack command
    // is passed on without stopping them.
    field.emitter.emit_command_duel_resolved(attacker, nullptr, {defender}, {tackle}, false, {});
    EXPECT_EQ(heard, (std::vector<std::string>{"resolved 0-0 lost", "breakdown"}));
}

}  // namespace
}  // namespace game
