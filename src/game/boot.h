#pragma once
// Builds the running game on a scene tree: the global singleton nodes first, in start-up
// order, then the root node.

#include "engine/core/scene_tree.h"

namespace game {

void boot(engine::SceneTree& tree);

}  // namespace game
