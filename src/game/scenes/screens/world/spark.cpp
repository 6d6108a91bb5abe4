/*
 * Picks the sheet frame from the share of DURATION that has passed.
 */
#include "game/scenes/screens/world/spark.h"

#include <algorithm>

#include "engine/render/texture_cache.h"

namespace game {

Spark::Spark() : engine::Sprite("Spark") {
    set_texture(engine::TextureCache::singleton().get(TEXTURE_PATH));
    set_hframes(2);
    set_vframes(2);
    set_z_index(LAYER);
}

void Spark::process(double delta) {
    elapsed_ += delta;
    if (elapsed_ >= DURATION) {
        queue_free();
        return;
    }
    // After 0.13 seconds, 0.13 / 0.24 * 4 is about 2.17, so frame 2 shows.
    set_frame(std::min(FRAME_COUNT - 1, static_cast<int>(elapsed_ / DURATION * FRAME_COUNT)));
}

}  // namespace game
