/*
 * Answers texture requests from two maps: one owns the plain pictures by path, the other only
 * watches recoloured sheets that their users own. Recolouring fetches its sheet and palettes
 * through the first map, so pictures registered in code and pictures read from files work alike.
 */
#include "engine/render/texture_cache.h"

#include <iostream>

#include "engine/platform/paths.h"
#include "engine/render/palette_recolor.h"

namespace engine {

TextureCache& TextureCache::singleton() {
    static TextureCache cache;
    return cache;
}

std::shared_ptr<const Texture> TextureCache::get(const std::string& path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;
    std::string error;
    std::optional<Image> loaded = Image::load_png(paths::resolve(path), &error);
    std::shared_ptr<const Texture> texture;
    if (loaded && !loaded->empty())
        texture = Texture::from_image(std::move(*loaded), path);
    else
        std::cerr << "could not find or load " << path << (error.empty() ? "" : " (" + error + ")")
                  << "\n";
    // A failure is stored as null too, which keeps later calls from reading the file and reporting
    // it again; add() or clear() lifts it.
    textures_[path] = texture;
    return texture;
}

const Image* TextureCache::image(const std::string& path) {
    // An empty path means no picture and is answered before get() could report it as a failed
    // load.
    if (path.empty()) return nullptr;
    std::shared_ptr<const Texture> texture = get(path);
    // The raw pointer outlives the local `texture` because the map owns the picture too, until
    // add() replaces it or clear() runs.
    return texture ? &texture->get_image() : nullptr;
}

std::shared_ptr<const Texture> TextureCache::get_recolored(const std::string& sheet_path,
                                                           const std::string& skin_palette_path,
                                                           const std::string& team_palette_path,
                                                           int skin_row, int kit_row) {
    auto key = std::make_tuple(sheet_path, skin_palette_path, team_palette_path, skin_row, kit_row);
    auto it = recolored_.find(key);
    if (it != recolored_.end()) {
        // An expired entry falls through, and the sheet is made again under the same key.
        if (auto held = it->second.lock()) return held;
    }
    const Image* sheet = image(sheet_path);
    if (sheet == nullptr) return nullptr;
    const Image* skin = image(skin_palette_path);
    const Image* team = image(team_palette_path);
    PaletteRecolor recolor(skin ? *skin : Image(), team ? *team : Image());
    auto texture = Texture::from_image(recolor.recolor(*sheet, skin_row, kit_row), sheet_path);
    // Stored as a weak pointer, so the caller's copy is what keeps the sheet alive.
    recolored_[key] = texture;
    return texture;
}

std::shared_ptr<const Texture> TextureCache::add(const std::string& path, Image image) {
    auto texture = Texture::from_image(std::move(image), path);
    textures_[path] = texture;
    // Recoloured copies of an older picture under this path are stale now.
    std::erase_if(recolored_, [&](const auto& entry) {
        const auto& [sheet, skin, team, s, k] = entry.first;
        return sheet == path || skin == path || team == path;
    });
    return texture;
}

// Textures still held elsewhere live on, but pictures registered through add() must be registered
// again.
void TextureCache::clear() {
    textures_.clear();
    recolored_.clear();
}

}  // namespace engine
