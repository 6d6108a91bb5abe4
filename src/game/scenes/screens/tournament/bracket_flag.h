#pragma once
// BracketFlag: one flag cell of the World Cup bracket. A winner shows its score, a loser is
// dimmed, and the border marks the human's team while its match waits to be played.

#include <string>

#include "engine/render/texture_rect.h"

namespace engine {
class Label;
class Panel;
}  // namespace engine

namespace game {

class BracketFlag : public engine::TextureRect {
public:
    // The colour factor of a beaten team's flag.
    static constexpr float LOSER_BRIGHTNESS = 0.2f;
    static constexpr double SCORE_LABEL_HEIGHT = 8;

    explicit BracketFlag(std::string name = "BracketFlag", engine::Vector2 flag_size = {30, 19});

    void reset_presentation();
    void set_as_current_team();
    void set_as_winner(const std::string& score);
    void set_as_loser();

    engine::Panel* border = nullptr;
    engine::Label* score_label = nullptr;
};

}  // namespace game
