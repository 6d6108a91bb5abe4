/*
 * Builds a cursor from a bordered panel, two marker textures and a looping blink, all children of
 * one node, so moving the node moves them together. The blink switches the panel alone, which
 * leaves the visibility of the whole node to the owner.
 */
#include "game/scenes/screens/team_selection/flag_selector.h"

#include "engine/anim/animation_player.h"
#include "engine/render/panel.h"
#include "engine/render/texture_cache.h"
#include "engine/render/texture_rect.h"

namespace game {

namespace {
const engine::Color FRAME_COLOR{1.0f, 0.84f, 0.2f, 1};
constexpr double FRAME_MARGIN = 2;
constexpr double INDICATOR_SIZE = 11;

engine::TextureRect* make_indicator(engine::Node& parent, const char* name, const char* path,
                                    engine::Vector2 position) {
    auto* indicator = parent.make_child<engine::TextureRect>(name);
    indicator->set_texture(engine::TextureCache::singleton().get(path));
    indicator->set_size({INDICATOR_SIZE, INDICATOR_SIZE});
    indicator->set_position(position);
    indicator->set_visible(false);
    return indicator;
}
}  // namespace

// Coordinates are relative to the framed area's top-left corner. For the default 44 x 28 area the
// panel starts at (-2, -2) and measures 48 x 32; the markers sit at x = (44 - 11) / 2 = 16.5 and y
// = -14, one pixel clear of the panel.
FlagSelector::FlagSelector(engine::Vector2 frame_size) : engine::Node2D("FlagSelector") {
    frame = make_child<engine::Panel>("Frame");
    frame->set_position({-FRAME_MARGIN, -FRAME_MARGIN});
    frame->set_size(frame_size + engine::Vector2(FRAME_MARGIN * 2, FRAME_MARGIN * 2));
    frame->set_bg_color({0, 0, 0, 0});
    frame->set_border_color(FRAME_COLOR);
    frame->set_border_width(2);
    const engine::Vector2 above{(frame_size.x - INDICATOR_SIZE) / 2,
                                -FRAME_MARGIN - INDICATOR_SIZE - 1};
    indicator_1p = make_indicator(*this, "Indicator1P", INDICATOR_1P_PATH, above);
    indicator_2p = make_indicator(*this, "Indicator2P", INDICATOR_2P_PATH, above);

    animation_player = make_child<engine::AnimationPlayer>();
    engine::Animation& selecting = animation_player->add_animation(
        SELECTING_ANIMATION, engine::Animation(BLINK_PERIOD_SEC, true));
    engine::Panel* blinking = frame;
    const size_t track =
        selecting.add_value_track([blinking](int shown) { blinking->set_visible(shown != 0); });
    // The frame shows from 0 to 0.35 s and is hidden for the last 0.15 s of the period.
    selecting.add_value_key(track, 0.0, 1).add_value_key(track, BLINK_PERIOD_SEC * 0.7, 0);
}

void FlagSelector::place_at(const engine::Vector2& position) {
    set_position(position);
    animation_player->stop();
    animation_player->play(SELECTING_ANIMATION);
    // Applies the key at time 0 now, so a frame caught in its hidden part reappears with the move.
    animation_player->advance(0);
}

// Reads control_scheme at the time of the call: after changing the scheme, call this again to swap
// the markers.
void FlagSelector::set_control_indicators_visible(bool value) {
    show_control_indicators = value;
    indicator_1p->set_visible(value && control_scheme == ControlScheme::P1);
    indicator_2p->set_visible(value && control_scheme == ControlScheme::P2);
}

}  // namespace game
