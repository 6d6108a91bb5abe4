#pragma once
// FlagHelper: the flag picture of a country, loaded once per country and kept for the whole
// process. A country without a flag image shows the placeholder flag.

#include <map>
#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace game {

class FlagHelper {
  public:
    static constexpr const char* FLAGS_DIR = "assets/art/ui/flags/";
    static constexpr const char* PLACEHOLDER_PATH = "assets/art/ui/flags/flag-placeholder.png";

    // The cached flag, else "flag-<country in lower case>.png", else the placeholder; the
    // answer (placeholder included) is cached under the country as asked. Null only when the
    // placeholder is missing too.
    static std::shared_ptr<const engine::Texture> get_texture(const std::string& country);
    // A texture from the image file at `path`; null when it does not exist or does not decode.
    static std::shared_ptr<const engine::Texture> load_image_texture(const std::string& path);

  private:
    static std::map<std::string, std::shared_ptr<const engine::Texture>>& cache();
};

}  // namespace game
