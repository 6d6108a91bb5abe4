/*
 * Turns lines of text into SDL textures and keeps them between frames. A request looks its key up,
 * draws the line on a miss and stamps the entry with the current frame number; the end of the
 * frame uses those stamps to choose what to destroy, then advances the number. So end_frame()
 * belongs after the frame's lines are painted, as it may destroy textures that line() handed out
 * earlier.
 */
#include "engine/render/sdl/text_texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/render/sdl/text_rasterizer.h"

namespace engine {

size_t TextTextureCache::KeyHash::operator()(const Key& key) const {
    size_t h = std::hash<std::string>{}(key.text);
    // Shifting the running value makes order count, so size 7 with outline 1 and size 1 with
    // outline 7 normally land apart. A field mixed in here must also take part in Key's equality,
    // or equal keys could hash differently.
    for (size_t part : {size_t(key.font_size), size_t(key.outline_size),
                        std::hash<double>{}(key.anchor), size_t(key.scale)})
        h ^= part + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

TextTextureCache::~TextTextureCache() {
    for (auto& [key, entry] : lines_) destroy(entry.line);
}

const TextTextureCache::Line* TextTextureCache::line(const Key& key) {
    auto it = lines_.find(key);
    if (it == lines_.end()) {
        Line drawn = draw(key);
        // A line without a fill is not stored, so the next request for it rasterizes again and
        // counts again in lines_drawn_.
        if (drawn.fill.texture == nullptr) return nullptr;
        it = lines_.emplace(key, Entry{drawn, frame_}).first;
    }
    it->second.last_frame = frame_;
    return &it->second.line;
}

void TextTextureCache::end_frame() {
    if (lines_.size() > capacity_) {
        std::vector<std::pair<uint64_t, const Key*>> unused;
        for (const auto& [key, entry] : lines_)
            if (entry.last_frame != frame_) unused.emplace_back(entry.last_frame, &key);
        std::sort(unused.begin(), unused.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        // With a capacity of 256 and 300 lines, 280 of them used this frame, the excess is min(20,
        // 44) = 20 and 280 lines stay.
        const size_t excess = std::min(unused.size(), lines_.size() - capacity_);
        // Copied because the pointers in `unused` lead into map nodes that the erasing below
        // frees.
        std::vector<Key> gone;
        gone.reserve(excess);
        for (size_t i = 0; i < excess; ++i) gone.push_back(*unused[i].second);
        for (const Key& key : gone) {
            auto it = lines_.find(key);
            destroy(it->second.line);
            lines_.erase(it);
        }
    }
    ++frame_;
}

TextTextureCache::Line TextTextureCache::draw(const Key& key) {
    ++lines_drawn_;
    TextRasterizer::Line raster =
        TextRasterizer::rasterize(key.text, key.font_size, key.outline_size, key.scale, key.anchor);
    Line line;
    if (!raster.fill) return line;
    // Drawn white and tinted when painted, so one picture serves every colour.
    auto picture = [&](SDL_Surface* surface, int x, int y) {
        Picture p{nullptr, x, y, 0, 0};
        if (surface == nullptr) return p;
        p.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        if (p.texture == nullptr) return p;
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        p.width = surface->w;
        p.height = surface->h;
        return p;
    };
    line.fill = picture(raster.fill.get(), raster.fill_x, raster.fill_y);
    line.outline = picture(raster.outline.get(), raster.outline_x, raster.outline_y);
    // line() drops a result without a fill, so an outline texture made alongside it must be freed
    // here or it would leak.
    if (line.fill.texture == nullptr) destroy(line);
    return line;
}

void TextTextureCache::destroy(Line& line) {
    for (Picture* p : {&line.fill, &line.outline}) {
        if (p->texture != nullptr) SDL_DestroyTexture(p->texture);
        p->texture = nullptr;
    }
}

}  // namespace engine
