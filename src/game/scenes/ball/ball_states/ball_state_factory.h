#pragma once
// BallStateFactory: one table from the ball's state ids to the state classes; every call
// makes a fresh state object, so nothing kept in a state survives a switch.
#include <functional>
#include <map>
#include <memory>

#include "game/scenes/ball/ball.h"

namespace game {

class BallState;

class BallStateFactory {
public:
    BallStateFactory();

    // Stops the program with "state doesn't exist!" for an id outside the table.
    std::unique_ptr<BallState> get_fresh_state(Ball::State state) const;

private:
    std::map<Ball::State, std::function<std::unique_ptr<BallState>()>> states_;
};

}  // namespace game
