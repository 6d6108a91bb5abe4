#pragma once

#include <string>

#include "engine/render/image.h"

// Art of the screens and the command hand: flags, stage titles, command icons, card art,
// portraits and screen backgrounds.
class UiPainter {
  public:
    using Rgba = engine::Image::Rgba;
    static constexpr int FLAG_W = 44, FLAG_H = 28, ICON = 16, CARD_W = 38, CARD_H = 53,
                         PORTRAIT = 48;

    // A country's flag; the placeholder for an unknown id (and for "").
    static engine::Image flag(const std::string& country);
    static engine::Image stage_label(const std::string& text);
    // Icon of a command: a symbol for its base action, a gold star on specials.
    static engine::Image icon(const std::string& base_action, bool special);
    // Frame colours of a card style ("basic_attack", "special_defense", "target", ...).
    static Rgba style_color(const std::string& style);
    // Card art: a framed card face in the style's colours with `icon` in its art panel.
    static engine::Image card(const std::string& style, const engine::Image& icon);
    // Portrait: a close-up taken from an idle frame of the dressed figure.
    static engine::Image portrait(const engine::Image& figure_frame, Rgba kit_color);
    static engine::Image background(const std::string& kind);
};
