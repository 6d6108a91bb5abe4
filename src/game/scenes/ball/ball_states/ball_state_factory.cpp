/*
 * Looks up a maker by state id and runs it, handing the caller ownership of a new state that still
 * needs setup().
 */
#include "game/scenes/ball/ball_states/ball_state_factory.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "game/scenes/ball/ball_states/ball_state_carried.h"
#include "game/scenes/ball/ball_states/ball_state_freeform.h"
#include "game/scenes/ball/ball_states/ball_state_shot.h"

namespace game {

// A value added to Ball::State needs its entry here before anything switches to it.
BallStateFactory::BallStateFactory() {
    states_ = {
        {Ball::State::CARRIED, [] { return std::make_unique<BallStateCarried>(); }},
        {Ball::State::FREEFORM, [] { return std::make_unique<BallStateFreeform>(); }},
        {Ball::State::SHOT, [] { return std::make_unique<BallStateShot>(); }},
    };
}

std::unique_ptr<BallState> BallStateFactory::get_fresh_state(Ball::State state) const {
    // Using find() leaves the table as it is, where operator[] would want to insert an empty
    // maker.
    auto it = states_.find(state);
    if (it == states_.end()) {
        // An id without a class is a programming error the match cannot recover from.
        engine::log::error("state doesn't exist!");
        std::abort();
    }
    return it->second();
}

}  // namespace game
