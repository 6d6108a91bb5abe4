#pragma once
// CommandFx: the effect sheet of a played command, a 2 x 2 sheet that steps through its four
// frames while it fades out, then frees itself. Special commands play larger, longer and on
// a higher layer than plain ones.
#include <memory>

#include "engine/render/sprite.h"

namespace game {

class CommandFx : public engine::Sprite {
public:
    static constexpr double FX_DURATION_BASE = 0.35;
    static constexpr double FX_DURATION_SIGNATURE = 0.62;
    static constexpr int FX_LAYER_BASE = 50;
    static constexpr int FX_LAYER_SIGNATURE = 70;
    static constexpr engine::Vector2 FX_SCALE_BASE{1.0, 1.0};
    static constexpr engine::Vector2 FX_SCALE_SIGNATURE{1.45, 1.45};
    static constexpr int FRAME_COUNT = 4;

    CommandFx(std::shared_ptr<const engine::Texture> texture, bool is_signature, bool mirrored);

    double get_duration() const { return is_signature_ ? FX_DURATION_SIGNATURE : FX_DURATION_BASE; }

protected:
    void enter_tree() override;

private:
    bool is_signature_;
    bool started_ = false;
};

}  // namespace game
