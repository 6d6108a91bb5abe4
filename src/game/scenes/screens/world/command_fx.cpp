/*
 * Prepares the sheet's look in the constructor and starts its animation on the first entry to the
 * tree; started_ keeps a second entry from starting another one.
 */
#include "game/scenes/screens/world/command_fx.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/tween.h"

namespace game {

CommandFx::CommandFx(std::shared_ptr<const engine::Texture> texture, bool is_signature,
                     bool mirrored)
    : engine::Sprite(is_signature ? "SignatureCommandFX" : "CommandFX"),
      is_signature_(is_signature) {
    set_texture(std::move(texture));
    set_hframes(2);
    set_vframes(2);
    set_flip_h(mirrored);
    set_scale(is_signature ? FX_SCALE_SIGNATURE : FX_SCALE_BASE);
    set_z_index(is_signature ? FX_LAYER_SIGNATURE : FX_LAYER_BASE);
}

void CommandFx::enter_tree() {
    if (started_) return;
    started_ = true;
    auto tween = engine::Tween::create(*this);
    // Frames and fade run over the same life: frame k shows during the k-th quarter.
    tween->tween_method(
        [this](double progress) {
            // Progress ends at exactly 4.0, one past the last frame, and the cap then holds frame
            // 3. A progress of 2.6 shows frame 2.
            set_frame(std::min(FRAME_COUNT - 1, static_cast<int>(std::floor(progress))));
        },
        0.0, double(FRAME_COUNT), get_duration());
    tween->parallel().tween_method([this](double alpha) { set_opacity(alpha); }, 1.0, 0.0,
                                   get_duration());
    // Chained, so it waits for both parallel runs to end.
    tween->chain().tween_callback([this] { queue_free(); });
}

}  // namespace game
