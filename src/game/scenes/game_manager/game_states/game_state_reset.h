#pragma once
// GameStateReset: players and ball walk back to their kick-off places. It announces
// team_reset on entry and moves on to the kick-off once the field reports ready. After a goal
// it repeats the announcement every RESET_RETRY_MS until the field is ready.
//
// The field is the first node of the group "actors_container" that answers the
// KickoffReadiness query; with no node in that group at all there is nothing to wait for.

#include <cstdint>

#include "engine/core/signal.h"
#include "game/scenes/game_manager/game_states/game_state.h"

namespace game {

class GameStateReset : public GameState {
public:
    static constexpr int64_t RESET_RETRY_MS = 350;

    bool is_field_ready_for_kickoff() const;
    void on_kickoff_ready();

    bool has_transitioned = false;
    int64_t last_reset_emit_msec = 0;

protected:
    void enter_tree() override;
    void exit_tree() override;
    void process(double delta) override;

private:
    void emit_team_reset();

    engine::Connection kickoff_ready_connection_;
};

}  // namespace game
