#pragma once
// What the command overlay's files share: the overlay's colours, the label maker and the card
// group its parts are built of, and the two small helpers that every look uses (the Chinese-text
// test that picks a type size, and the menu sounds). Only the overlay's own files include it.

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/color.h"
#include "engine/core/utf8.h"
#include "engine/core/vector2.h"
#include "engine/render/canvas_item.h"
#include "engine/render/label.h"
#include "game/scenes/audio/sound_player.h"

namespace game::command_overlay_parts {

using Align = engine::Label::HorizontalAlignment;

// A node that draws nothing itself: it moves, scales and fades the parts of a card together.
class CardGroup : public engine::CanvasItem {
public:
    explicit CardGroup(std::string name) : engine::CanvasItem(std::move(name)) {}
    void draw(engine::Canvas&, const engine::CanvasTransform&) const override {}
};

inline constexpr engine::Color PANEL_COLOR{0.03f, 0.04f, 0.08f, 0.9f};
inline constexpr engine::Color PANEL_BORDER{0.55f, 0.62f, 0.8f, 1.0f};
inline constexpr engine::Color TITLE_COLOR{1.0f, 0.86f, 0.25f, 1.0f};
inline constexpr engine::Color TEXT_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color DIM_TEXT_COLOR{0.72f, 0.76f, 0.85f, 1.0f};
inline constexpr engine::Color WARNING_COLOR{1.0f, 0.38f, 0.3f, 1.0f};
inline constexpr engine::Color ROW_HIGHLIGHT{0.95f, 0.78f, 0.2f, 0.28f};
inline constexpr engine::Color HIGHLIGHT_YELLOW{1.0f, 0.88f, 0.2f, 1.0f};
inline constexpr engine::Color GLOW_COLOR{1.0f, 0.9f, 0.35f, 0.35f};
inline constexpr engine::Color SHADOW_COLOR{0.0f, 0.0f, 0.0f, 0.45f};

inline engine::Label* make_label(engine::Node& parent, const char* name, int font_size,
                                 Align align = Align::LEFT) {
    auto* label = parent.make_child<engine::Label>(name);
    label->set_font_size(font_size);
    label->set_horizontal_alignment(align);
    label->set_clip_text(true);
    return label;
}

inline void place(engine::Label* label, engine::Vector2 position, engine::Vector2 size) {
    label->set_position(position);
    label->set_size(size);
}

inline bool has_cjk(const std::string& text) {
    for (uint32_t c : engine::utf8::decode(text))
        if (engine::utf8::is_cjk(c)) return true;
    return false;
}

inline void play_sound(SoundPlayer::Sound sound) {
    if (SoundPlayer* player = SoundPlayer::instance()) player->play(sound);
}

}  // namespace game::command_overlay_parts
