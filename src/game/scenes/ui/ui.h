#pragma once
// UI: the HUD of the match screen: the match clock and the score.

#include "engine/render/canvas_layer.h"
#include "engine/render/label.h"

namespace game {

class UI : public engine::CanvasLayer {
public:
    UI();

    // Reads the clock and the score from the match controller.
    void refresh();

    engine::Label* score_label = nullptr;
    engine::Label* time_label = nullptr;

protected:
    void ready() override;
    void process(double delta) override;
};

}  // namespace game
