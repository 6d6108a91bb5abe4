#pragma once
// RouteCutFlow: a defender touches a pass in flight whose route may be cut. A CPU defender plays
// his cut at once through the executor; a human one gets the "Cut Pass" menu, which cannot be
// cancelled while the pass waits in the air. Whether he cut it or not, the pass flies on unless
// the executor handed it to him.
//
// Stateless and reference-counted: command mode keeps one, and every operation takes command
// mode first, reaching through it the open session, the CPU's choice and the executor.

#include <memory>
#include <string>

#include "engine/core/resource.h"

namespace game {

class Ball;
class CommandMode;
class CommandResource;
class Player;

class RouteCutFlow : public engine::Resource {
public:
    using CommandPtr = std::shared_ptr<const CommandResource>;

    static constexpr const char* PROMPT = "Cut Pass";
    static constexpr const char* HUMAN_SIDE = "route_defender";

    // False while a restart is pending or without defender or ball; otherwise true, also when
    // nothing is played (the defender is out of play, locked after a lost duel, has no cut he
    // could play, or is human while a menu is open), so that he does not take the ball the
    // ordinary way.
    bool start(CommandMode* mode, Player* defender, Ball* route_ball) const;
    static bool is_resolution_phase(const std::string& phase);
    // The human's choice: closes the menu, then the executor plays the cut. False when the
    // session lost the defender or the ball, which drops the encounter.
    bool resolve_selected_command(CommandMode* mode, const CommandPtr& command) const;
    // Gives the route-cut phase its resolution in command mode's selection dispatch.
    void install_resolution(CommandMode* mode) const;
};

}  // namespace game
