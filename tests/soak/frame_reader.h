#pragma once
// FrameReader: reads what the soak checks off the running game's tree (the root's screen, the
// match controller's state, the field's ball and squads) into a FrameView. It only reads: a
// run with the reader is the run the game binary makes with the same seed and script.

#include <cstdint>

#include "engine/core/object_ref.h"
#include "play_checker.h"

namespace engine {
class SceneTree;
}

namespace game {
class WorldScreen;
}

namespace soak {

class FrameReader {
public:
    FrameView read(engine::SceneTree& tree);

private:
    engine::ObjectRef<game::WorldScreen> world_;
    int64_t match_ = 0;
};

}  // namespace soak
