#pragma once
// Spark: the small flash thrown where something hits. It plays the four frames of its sheet
// once and then frees itself, so whoever places a spark never has to clean it up.
#include "engine/render/sprite.h"

namespace game {

class Spark : public engine::Sprite {
public:
    static constexpr const char* TEXTURE_PATH = "assets/art/fx/spark.png";
    static constexpr int FRAME_COUNT = 4;
    static constexpr double DURATION = 0.24;
    static constexpr int LAYER = 60;

    Spark();

protected:
    void process(double delta) override;

private:
    double elapsed_ = 0.0;
};

}  // namespace game
