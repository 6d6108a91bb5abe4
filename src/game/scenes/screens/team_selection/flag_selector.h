#pragma once
// FlagSelector: the cursor over the selected flag of team selection, a gold frame that blinks
// while it rests ("selecting", restarted each time it is placed) with the control markers of
// its player above it. The screen moves it; the cursor reads no input of its own.

#include "engine/core/node_2d.h"
#include "engine/core/vector2.h"
#include "game/utils/key_utils.h"

namespace engine {
class AnimationPlayer;
class Panel;
class TextureRect;
}  // namespace engine

namespace game {

class FlagSelector : public engine::Node2D {
public:
    static constexpr const char* SELECTING_ANIMATION = "selecting";
    static constexpr const char* INDICATOR_1P_PATH = "assets/art/props/1p.png";
    static constexpr const char* INDICATOR_2P_PATH = "assets/art/props/2p.png";
    static constexpr double BLINK_PERIOD_SEC = 0.5;

    // `frame_size` is the size of the area the cursor frames.
    explicit FlagSelector(engine::Vector2 frame_size = {44, 28});

    // Places the cursor with its top-left corner at `position` and restarts its blink.
    void place_at(const engine::Vector2& position);
    void set_control_indicators_visible(bool value);

    ControlScheme control_scheme = ControlScheme::P1;
    bool show_control_indicators = false;
    engine::Panel* frame = nullptr;
    engine::TextureRect* indicator_1p = nullptr;
    engine::TextureRect* indicator_2p = nullptr;
    engine::AnimationPlayer* animation_player = nullptr;
};

}  // namespace game
