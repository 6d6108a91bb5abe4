#pragma once
// What the HUD's files share: the label and panel makers its widgets are built with, the colours
// of its bars, the text formatter and the tick counter that every popup's deadline reads. Only
// the HUD's own files include it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/color.h"
#include "engine/core/text_format.h"
#include "engine/core/variant.h"
#include "engine/core/vector2.h"
#include "engine/render/label.h"
#include "engine/render/panel.h"

namespace game::ui_parts {

using Align = engine::Label::HorizontalAlignment;
using VAlign = engine::Label::VerticalAlignment;

inline constexpr engine::Color BAR_COLOR{0.03f, 0.04f, 0.07f, 0.78f};
inline constexpr engine::Color BAR_BORDER_COLOR{0.75f, 0.78f, 0.85f, 0.9f};

inline int64_t now_msec() {
    return engine::Clock::ticks_msec();
}

inline engine::Label* make_label(engine::Node& parent, const char* name, engine::Vector2 position,
                                 engine::Vector2 size, Align align, int font_size = 8) {
    auto* label = parent.make_child<engine::Label>(name);
    label->set_position(position);
    label->set_size(size);
    label->set_font_size(font_size);
    label->set_outline_size(1);
    label->set_horizontal_alignment(align);
    label->set_vertical_alignment(VAlign::CENTER);
    return label;
}

inline engine::Panel* make_panel(engine::Node& parent, const char* name, engine::Vector2 position,
                                 engine::Vector2 size, engine::Color color, engine::Color border) {
    auto* panel = parent.make_child<engine::Panel>(name);
    panel->set_position(position);
    panel->set_size(size);
    panel->set_bg_color(color);
    panel->set_border_color(border);
    panel->set_border_width(1);
    return panel;
}

inline std::string format(const std::string& pattern, const std::vector<engine::Variant>& values) {
    return engine::format_text(pattern, values);
}
inline std::string format(const std::string& pattern,
                          std::initializer_list<engine::Variant> values) {
    return engine::format_text(pattern, values);
}

}  // namespace game::ui_parts
