#include "game/utils/flag_helper.h"

#include <optional>

#include "engine/platform/paths.h"
#include "engine/render/image.h"
#include "engine/render/texture_cache.h"

namespace game {

namespace {

// Country ids are ASCII; other bytes (a UTF-8 name) pass unchanged.
std::string to_lower_ascii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

std::map<std::string, std::shared_ptr<const engine::Texture>>& FlagHelper::cache() {
    static std::map<std::string, std::shared_ptr<const engine::Texture>> flags;
    return flags;
}

std::shared_ptr<const engine::Texture> FlagHelper::load_image_texture(const std::string& path) {
    const std::string file = engine::paths::resolve(path);
    if (!engine::paths::file_exists(file)) return nullptr;
    std::optional<engine::Image> image = engine::Image::load_png(file);
    if (!image || image->empty()) return nullptr;
    return engine::Texture::from_image(std::move(*image), path);
}

std::shared_ptr<const engine::Texture> FlagHelper::get_texture(const std::string& country) {
    auto& flags = cache();
    if (auto cached = flags.find(country); cached != flags.end()) return cached->second;

    const std::string path = std::string(FLAGS_DIR) + "flag-" + to_lower_ascii(country) + ".png";
    std::shared_ptr<const engine::Texture> texture;
    // Only ask the shared cache for a file that is there: a country without a flag is
    // expected (it gets the placeholder) and is no error worth a line.
    if (engine::paths::file_exists(engine::paths::resolve(path)))
        texture = engine::TextureCache::singleton().get(path);
    if (!texture) texture = load_image_texture(path);
    if (!texture) texture = engine::TextureCache::singleton().get(PLACEHOLDER_PATH);
    flags[country] = texture;
    return texture;
}

}  // namespace game
