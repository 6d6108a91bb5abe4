#pragma once
// Texture: a picture ready to draw. It keeps its pixels (an Image) so that the headless
// back end can paint it in software; the SDL back end uploads it once per renderer.
// Textures never change after they are made, so they are shared freely.

#include <memory>
#include <string>

#include "engine/core/vector2.h"
#include "engine/render/image.h"

namespace engine {

class Texture {
public:
    Texture(Image image, std::string path = "")
        : image_(std::move(image)), path_(std::move(path)) {}

    static std::shared_ptr<Texture> from_image(Image image, std::string path = "") {
        return std::make_shared<Texture>(std::move(image), std::move(path));
    }

    int get_width() const { return image_.width(); }
    int get_height() const { return image_.height(); }
    Vector2 get_size() const { return {double(image_.width()), double(image_.height())}; }
    const Image& get_image() const { return image_; }
    // The file (or cache key) it came from; "" for a texture made in code.
    const std::string& get_path() const { return path_; }

private:
    Image image_;
    std::string path_;
};

}  // namespace engine
