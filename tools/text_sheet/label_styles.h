#pragma once
// The label styles the game shows, each with a text it shows in English and in Chinese: the
// font sizes, outlines, boxes, alignments and cutting that the screens, the HUD, the command
// menu and the name labels set up. The text contact sheet draws them all; the layout tests go
// through them. A new label style in the game belongs here too.

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vector2.h"
#include "engine/render/label.h"

namespace text_sheet {

struct LabelStyle {
    enum class Cut { NONE, CLIP, ELLIPSIS };
    using Align = engine::Label::HorizontalAlignment;

    std::string name;  // where the game shows it
    int size_en = 8;
    int size_zh = 8;
    int outline_en = 0;
    int outline_zh = 0;
    engine::Vector2 box;  // the label's box; 0 sizes it to the text
    Align align = Align::LEFT;
    bool centred_vertically = true;
    bool autowrap = false;
    Cut cut = Cut::NONE;
    std::string text_en;
    std::string text_zh;
    engine::Color colour{1, 1, 1, 1};
    engine::Color background{0.1f, 0.1f, 0.16f, 1};
};

const std::vector<LabelStyle>& label_styles();

// Sets up `label` as the style draws it in one language (its text included).
void apply(const LabelStyle& style, bool chinese, engine::Label& label);

}  // namespace text_sheet
