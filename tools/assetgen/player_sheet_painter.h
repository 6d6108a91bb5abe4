#pragma once

#include <map>
#include <string>
#include <vector>

#include "art_palette.h"
#include "engine/render/image.h"

// Draws the player sprite sheet and its hair masks from the pose table and hair grids under
// assets/src/player. The figure is a small puppet (torso, head, two-part limbs) posed by
// angles, rasterised in the key colours of the palettes and outlined; each hair grid is
// placed on the head of every frame, turned with it.
class PlayerSheetPainter {
  public:
    static constexpr int FRAME_SIZE = 32;
    static constexpr int COLUMNS = 6;
    static constexpr int ROWS = 13;
    static const std::vector<std::string>& hair_styles();

    PlayerSheetPainter(const std::string& source_dir, const ArtPalette& palette);

    engine::Image sheet() const;
    engine::Image hair_mask(const std::string& style) const;
    engine::Image shadow() const;
    // Animation name -> frame numbers, in play order.
    const std::map<std::string, std::vector<int>>& animations() const { return animations_; }
    // The frame (FRAME_SIZE square) with the given number cut from a sheet.
    static engine::Image frame_of(const engine::Image& sheet, int frame);

  private:
    struct Pose {
        int frame = 0;
        double dx = 0, air = 0, lean = 0;
        double front_arm = 0, front_forearm = 0, back_arm = 0, back_forearm = 0;
        double front_leg = 0, front_shin = 0, back_leg = 0, back_shin = 0;
        double rot = 0;
    };
    struct Joints;  // defined in the .cpp

    Joints place(const Pose& pose) const;
    void draw_figure(engine::Image& frame, const Pose& pose) const;
    void draw_hair(engine::Image& frame, const Pose& pose,
                   const std::vector<std::string>& grid) const;

    const ArtPalette& palette_;
    std::vector<Pose> poses_;
    std::map<std::string, std::vector<int>> animations_;
    std::map<std::string, std::vector<std::string>> hair_grids_;
};
