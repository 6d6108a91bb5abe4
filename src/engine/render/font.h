#pragma once
// Font: the game's typeface, a CJK-capable TrueType font found through fontconfig and
// opened with SDL2_ttf at each size asked for. The CJK font's Latin letters fall apart at the
// small sizes of a 280 x 180 screen, so a line the Latin face (DejaVu Sans, when installed)
// can draw whole is measured and drawn with that face instead. Measuring needs no window, so
// headless runs lay text out exactly as the window does. Text is measured, wrapped and cut by
// UTF-8 code point, never inside a character.
//
// Text is always measured at its logical size. A window larger than the logical screen draws
// it from glyphs of the size times the window's scale (`raster_font`); the CJK face's sharp cut
// (WenQuanYi Zen Hei Sharp) holds hand-tuned bitmap glyphs at a few sizes, used where they
// exist (`bitmap_font`).

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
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

    // The SDL2_ttf font (TTF_Font*) of the CJK face for a size and outline width; null
    // without a font.
    void* ttf_font(int size, int outline = 0);
    // The SDL2_ttf font that draws (and measures) this line: the Latin face when it has
    // every character of the line, else the CJK face.
    void* ttf_font_for(const std::string& text, int size, int outline = 0);
    bool has_latin_face() const { return !latin_file_.empty(); }
    // True when the line's face is hinted to whole pixels and is best rendered one bit per
    // pixel; otherwise render its coverage and cut it at COVERAGE_THRESHOLD.
    bool renders_one_bit(const std::string& text, int size);

    // The ascent of the face that draws this line at `size`, in pixels: lines drawn at
    // another scale keep their baseline.
    int ascent(const std::string& text, int size);

    // The face of `text` for drawing at `pixel_size`: the line's own face, hinted for
    // antialiased drawing when `smooth` (a window drawn larger than the logical screen), else
    // as it measures.
    void* raster_font(const std::string& text, int pixel_size, int outline, bool smooth);
    // The sharp cut's bitmap glyphs at `pixel_size` for a line of the CJK face; null for a
    // Latin line or a size without bitmaps. Bitmap glyphs cannot be outlined by the font.
    void* bitmap_font(const std::string& text, int pixel_size);
    const std::set<int>& get_bitmap_sizes() const { return bitmap_sizes_; }

    // Glyph coverage (0..255) at or above which a pixel is drawn: text is drawn in whole
    // pixels, and this keeps the thin strokes of small CJK characters.
    static constexpr int COVERAGE_THRESHOLD = 64;

private:
    enum class Face { CJK, CJK_BITMAP, LATIN };

    Font();
    void* open(Face face, int size, int outline, bool smooth = false);
    Face face_for(const std::string& text, int size);

    std::string file_;
    std::string latin_file_;
    std::string bitmap_file_;
    int bitmap_index_ = 0;
    std::set<int> bitmap_sizes_;
    std::map<std::tuple<Face, int, int, bool>, void*> opened_;
    // Widths of lines already measured, by size: the same few texts (card titles, labels laid
    // out anew) are measured again and again, and the faces never change once open. Emptied
    // when it holds MEASURED_KEPT lines, so it stays small whatever is written.
    std::map<int, std::unordered_map<std::string, double>> measured_;
    size_t measured_count_ = 0;
    static constexpr size_t MEASURED_KEPT = 1024;
};

}  // namespace engine
