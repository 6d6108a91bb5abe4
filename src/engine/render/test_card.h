#pragma once
// TestCard: a fixed picture for checking the drawing path end to end (window tests and
// screenshots): a background, a recoloured sprite and its mirror image, an English and a
// Chinese label, a line in the game's smallest outlined type (whose word spaces are the
// first thing a small size loses), and a bordered panel on a canvas layer. The constants say
// where to look.

#include "engine/core/color.h"
#include "engine/core/node_2d.h"
#include "engine/core/vector2.h"

namespace engine {

class SceneTree;

class TestCard : public Node2D {
public:
    static constexpr Color BACKGROUND = Color::from_rgba8(30, 80, 160);
    // The sheet's key colours become these with skin row 2 and kit row 1.
    static constexpr Color SKIN = Color::from_rgba8(120, 80, 50);
    static constexpr Color KIT = Color::from_rgba8(230, 20, 20);
    static constexpr Color PANEL = Color::from_rgba8(0, 160, 0);
    static constexpr Color PANEL_BORDER = Color::from_rgba8(255, 255, 255);
    static constexpr Color ENGLISH_TEXT = Color::from_rgba8(255, 255, 255);
    static constexpr Color CHINESE_TEXT = Color::from_rgba8(255, 230, 0);

    static constexpr const char* ENGLISH = "Quillfen 2:1";
    static constexpr const char* CHINESE = "足球比赛";
    // Words that meet at letters without side bearings, outlined in black.
    static constexpr const char* SPACED = "PRESS ANY KEY TO";
    static constexpr Vector2 SPACED_POSITION{130, 152};
    static constexpr int SPACED_FONT_SIZE = 7;
    static constexpr int SPACED_OUTLINE = 1;

    TestCard();

    // Puts a test card in the tree (the whole scene of a test-card run).
    static void build(SceneTree& tree);
};

}  // namespace engine
