#pragma once
// Font: the game's one typeface, a CJK-capable TrueType font found through fontconfig and
// opened with SDL2_ttf at each size asked for. Measuring needs no window, so headless runs
// lay text out exactly as the window does. Text is measured, wrapped and cut by UTF-8 code
// point, never inside a character.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/vector2.h"

namespace engine {

class Font {
public:
    static Font& default_font();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // False when no usable font file was found (text is then measured by an estimate and
    // not drawn; one line on stderr says so).
    bool is_available() const { return !file_.empty(); }
    const std::string& get_file() const { return file_; }

    // Width of one line of text and the line height, in pixels.
    Vector2 measure(const std::string& text, int size);
    int line_height(int size);

    // Lines no wider than `max_width`: breaks at spaces, between CJK characters and at '\n';
    // a word wider than the line is broken between code points.
    std::vector<std::string> wrap(const std::string& text, int size, double max_width);
    // The longest start of `text` that fits `max_width`, with "…" at the end when cut and
    // `ellipsis` is set.
    std::string clip(const std::string& text, int size, double max_width, bool ellipsis);

    // The SDL2_ttf font (TTF_Font*) for a size and outline width; null without a font.
    void* ttf_font(int size, int outline = 0);

private:
    Font();
    std::string file_;
    std::map<std::pair<int, int>, void*> opened_;
};

}  // namespace engine
