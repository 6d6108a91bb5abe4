#pragma once
// TextTextureCache: the textures of the text lines a painter draws, kept from frame to frame,
// so that a label whose text and style stay the same is drawn from the textures it already
// has instead of being rasterized again.
//
// A line is keyed on what its pictures are made of: the text, the font size, the outline,
// the alignment anchor and the scale (the game has one typeface, `Font::default_font`). The
// pictures are white and tinted when painted, so a change of colour or fade is no new
// picture; any other change is a new line. Lines no frame asked for lately are let go at the
// end of a frame, the longest unused first, down to `capacity`; the lines of the frame that
// just ended are always kept, so a screen with more lines than that does not draw them anew
// every frame.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TextTextureCache {
public:
    struct Key {
        std::string text;
        int font_size = 0;
        int outline_size = 0;
        double anchor = 0.0;  // 0 left, 0.5 centre, 1 right
        int scale = 1;
        bool operator==(const Key&) const = default;
    };
    struct Picture {
        SDL_Texture* texture = nullptr;  // null: nothing to draw
        int x = 0;  // top-left corner, in target pixels from the line box's corner
        int y = 0;
        int width = 0;
        int height = 0;
    };
    struct Line {
        Picture fill;
        Picture outline;
    };

    static constexpr size_t DEFAULT_CAPACITY = 256;

    explicit TextTextureCache(SDL_Renderer* renderer, size_t capacity = DEFAULT_CAPACITY)
        : renderer_(renderer), capacity_(capacity) {}
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    // The line's pictures, rasterized now unless kept; null when there is nothing to draw (an
    // empty text, no font). The pointer holds until the end of the frame.
    const Line* line(const Key& key);
    // Lets go of the lines not used lately once there are more than `capacity`.
    void end_frame();

    size_t size() const { return lines_.size(); }
    size_t capacity() const { return capacity_; }
    // Lines rasterized since the cache was made.
    int64_t lines_drawn() const { return lines_drawn_; }

private:
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Entry {
        Line line;
        uint64_t last_frame = 0;
    };

    Line draw(const Key& key);
    static void destroy(Line& line);

    SDL_Renderer* renderer_;
    size_t capacity_;
    std::unordered_map<Key, Entry, KeyHash> lines_;
    uint64_t frame_ = 0;
    int64_t lines_drawn_ = 0;
};

}  // namespace engine
