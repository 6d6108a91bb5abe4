#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render/image.h"

// The one set of colours all generated art is drawn from: the key colours of the player
// sheet, the kit and skin rows (read from assets/src/palettes), and the fixed colours
// (outline, boots, pitch, UI) shared by every picture.
class ArtPalette {
  public:
    using Rgba = engine::Image::Rgba;

    enum KitColumn {
        SHIRT,
        SHIRT_SHADE,
        STRIPE,
        STRIPE_SHADE,
        TRIM,
        SHORTS,
        SHORTS_SHADE,
        SOCKS,
        KIT_COLUMNS
    };
    enum SkinColumn { SKIN, SKIN_SHADE, SKIN_COLUMNS };

    struct Kit {
        std::string country;
        std::vector<Rgba> colors;  // KIT_COLUMNS entries
    };

    explicit ArtPalette(const std::string& source_dir);

    const std::vector<Kit>& kits() const { return kits_; }
    const std::vector<std::vector<Rgba>>& skins() const { return skins_; }
    // Key colours the sheet is drawn in (row 0 of each palette).
    Rgba kit_key(KitColumn column) const { return kits_.at(0).colors.at(column); }
    Rgba skin_key(SkinColumn column) const { return skins_.at(0).at(column); }
    // The kit row of a country id, 0 for any country without a row.
    int kit_row(const std::string& country) const;
    const Kit& kit_for(const std::string& country) const { return kits_.at(kit_row(country)); }

    engine::Image team_palette_image() const;
    engine::Image skin_palette_image() const;

    // Shared fixed colours.
    static constexpr Rgba OUTLINE{28, 22, 36, 255};
    static constexpr Rgba BOOT{44, 36, 44, 255};
    static constexpr Rgba EYE{28, 22, 36, 255};
    static constexpr Rgba WHITE{248, 248, 244, 255};
    static constexpr Rgba INK{20, 18, 30, 255};
    static constexpr Rgba GOLD{248, 204, 56, 255};
    static constexpr Rgba GOLD_DARK{176, 120, 24, 255};
    static constexpr Rgba GRASS{64, 148, 64, 255};
    static constexpr Rgba GRASS_LIGHT{76, 164, 72, 255};
    static constexpr Rgba LINE{232, 240, 228, 255};
    static constexpr Rgba HAIR{255, 255, 255, 255};
    static constexpr Rgba HAIR_SHADE{196, 196, 196, 255};
    static constexpr Rgba HAIR_DARK{128, 128, 128, 255};

  private:
    std::vector<Kit> kits_;
    std::vector<std::vector<Rgba>> skins_;
};
