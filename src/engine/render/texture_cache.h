#pragma once
// TextureCache: textures by path, loaded once. Kit and skin colours come from recolouring a
// sprite sheet through its two palettes on the CPU; each (sheet, palettes, skin row, kit
// row) is recoloured once and shared while anything still draws it. A sheet nobody holds is
// let go (a match's kits leave with its players) and made again when asked for, so a long
// run of matches between ever new kits keeps only the sheets in use.
//
// A path that cannot be loaded is reported once on stderr and answers null from then on.
// Pictures made in code can be registered under a path of their own.

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& singleton();

    // The texture of an image file (through paths::resolve); null when it cannot be loaded.
    std::shared_ptr<const Texture> get(const std::string& path);
    // The sheet recoloured with the skin row of the skin palette and the kit row of the team
    // palette; null when the sheet cannot be loaded (missing palettes leave it as drawn).
    std::shared_ptr<const Texture> get_recolored(const std::string& sheet_path,
                                                 const std::string& skin_palette_path,
                                                 const std::string& team_palette_path, int skin_row,
                                                 int kit_row);

    // Makes `image` the picture behind `path` (replacing what was cached for it).
    std::shared_ptr<const Texture> add(const std::string& path, Image image);
    bool has(const std::string& path) const { return textures_.count(path) != 0; }
    void clear();

private:
    // The picture behind a path: registered, loaded before, or read now.
    const Image* image(const std::string& path);

    std::map<std::string, std::shared_ptr<const Texture>> textures_;  // null: failed before
    std::map<std::tuple<std::string, std::string, std::string, int, int>,
             std::weak_ptr<const Texture>>
        recolored_;
};

}  // namespace engine
