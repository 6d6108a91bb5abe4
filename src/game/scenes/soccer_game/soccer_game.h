#pragma once
// The game's root node: it keeps exactly one screen at a time.

#include "engine/core/node.h"

namespace game {

class SoccerGame : public engine::Node {
public:
    SoccerGame() : engine::Node("SoccerGame") {}
};

}  // namespace game
