/*
 * Locates the font files through fontconfig, opens them with SDL2_ttf on demand, and measures,
 * wraps and cuts text with them. A line first goes through face_for, which settles on the Latin or
 * the CJK face, so it is measured with the same face that later draws it. wrap and clip probe
 * candidate strings through measure, which remembers widths per size. Opened fonts and widths sit
 * in plain members with no locking, so callers have to share one thread.
 */
#include "engine/render/font.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <iostream>

#include "engine/core/utf8.h"
#include "engine/platform/paths.h"

namespace engine {

namespace {

constexpr const char* ELLIPSIS = "\xE2\x80\xA6";
constexpr const char* FALLBACK_FILE = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
constexpr const char* LATIN_FAMILY = "DejaVu Sans";
constexpr const char* BITMAP_FAMILY = "WenQuanYi Zen Hei Sharp";

// What fontconfig picks for a name: the family, file and face index, and whether it covers
// simplified Chinese; no file when nothing matched.
struct FontMatch {
    std::string family;
    std::string file;
    int index = 0;
    bool covers_chinese = false;
};

FontMatch match_font(const char* name) {
    FontMatch found;
    // fontconfig is shut down again at the end of a successful call, so it has to be started here
    // every time.
    if (!FcInit()) return found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match != nullptr) {
        // The strings fetched here belong to the match, so they are copied into std::string before
        // it is destroyed.
        FcChar8* text = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &text) == FcResultMatch)
            found.family = reinterpret_cast<const char*>(text);
        if (FcPatternGetString(match, FC_FILE, 0, &text) == FcResultMatch)
            found.file = reinterpret_cast<const char*>(text);
        FcPatternGetInteger(match, FC_INDEX, 0, &found.index);
        FcLangSet* langs = nullptr;
        found.covers_chinese = FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
                               FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("zh-cn")) !=
                                   FcLangDifferentLang;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    // Only the file name is needed; the library's caches can go.
    FcFini();
    return found;
}

// A font that covers simplified Chinese, preferring WenQuanYi Zen Hei.
std::string find_cjk_font() {
    FontMatch match = match_font("WenQuanYi Zen Hei:lang=zh-cn");
    std::string found = match.covers_chinese ? match.file : "";
    if (found.empty() && paths::file_exists(FALLBACK_FILE)) found = FALLBACK_FILE;
    return found;
}

// The plain DejaVu Sans, or "" when it is not installed (another family would lay text out
// differently from machine to machine).
std::string find_latin_font() {
    // fontconfig answers with its closest font even when the family is absent, so the returned
    // name is compared before the file is accepted.
    FontMatch match = match_font("DejaVu Sans:style=Book");
    return match.family == LATIN_FAMILY ? match.file : "";
}

// The CJK face's sharp cut, or no file when it is not installed.
FontMatch find_bitmap_font() {
    FontMatch match = match_font(BITMAP_FAMILY);
    return match.family == BITMAP_FAMILY ? match : FontMatch{};
}

// The pixel sizes at which a face holds bitmap glyphs (SDL2_ttf does not tell).
std::set<int> bitmap_sizes(const std::string& file, int index) {
    std::set<int> sizes;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return sizes;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), index, &face) == 0) {
        // Sizes are in 64ths of a pixel; adding 32 before the shift rounds to the nearest whole
        // one, so 800 (12.5 pixels) becomes 832 >> 6 = 13.
        for (int i = 0; i < face->num_fixed_sizes; ++i)
            sizes.insert(static_cast<int>((face->available_sizes[i].y_ppem + 32) >> 6));
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return sizes;
}

bool is_break_space(uint32_t cp) {
    return cp == ' ' || cp == '\t';
}

}  // namespace

Font& Font::default_font() {
    static Font font;
    return font;
}

Font::Font() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        std::cerr << "soccer: text is not available (" << TTF_GetError() << ")\n";
        return;
    }
    // The CJK file decides whether there is a font at all: without it the constructor stops, the
    // other paths stay empty, and open returns null for each face.
    file_ = find_cjk_font();
    if (file_.empty()) {
        std::cerr << "soccer: no font with Chinese characters found (install fonts-wqy-zenhei)\n";
        return;
    }
    latin_file_ = find_latin_font();
    FontMatch sharp = find_bitmap_font();
    bitmap_file_ = sharp.file;
    bitmap_index_ = sharp.index;
    if (!bitmap_file_.empty()) bitmap_sizes_ = bitmap_sizes(bitmap_file_, bitmap_index_);
}

Font::~Font() {
    for (auto& [key, font] : opened_)
        if (font != nullptr) TTF_CloseFont(static_cast<TTF_Font*>(font));
}

// Looks the font up by face, size, outline and smoothing, and opens it at the first request. A
// failed open is stored as null too, so the file is not tried again and the message appears once
// per combination. The handles belong to this object, whose destructor closes them; callers must
// not.
void* Font::open(Face face, int size, int outline, bool smooth) {
    const std::string& file = face == Face::LATIN        ? latin_file_
                              : face == Face::CJK_BITMAP ? bitmap_file_
                                                         : file_;
    if (file.empty()) return nullptr;
    size = std::max(1, size);
    outline = std::max(0, outline);
    auto key = std::make_tuple(face, size, outline, smooth);
    auto it = opened_.find(key);
    if (it != opened_.end()) return it->second;
    TTF_Font* font =
        TTF_OpenFontIndex(file.c_str(), size, face == Face::CJK_BITMAP ? bitmap_index_ : 0);
    if (font == nullptr) {
        std::cerr << "soccer: could not open font " << file << " (" << TTF_GetError() << ")\n";
    } else {
        // The Latin face is hinted to whole pixels; CJK strokes keep their places and are
        // made whole pixels by the coverage threshold. Antialiased glyphs want the light
        // hinting that keeps their shapes and spacing.
        int hinting = face == Face::LATIN ? TTF_HINTING_MONO : TTF_HINTING_NORMAL;
        // Hinting is a setting of the opened font, not of a single drawing call, which is why
        // `smooth` is part of the key.
        TTF_SetFontHinting(font, smooth ? TTF_HINTING_LIGHT : hinting);
        if (outline > 0) TTF_SetFontOutline(font, outline);
    }
    opened_[key] = font;
    return font;
}

void* Font::ttf_font(int size, int outline) {
    return open(Face::CJK, size, outline);
}

// Picks one face for the whole line: a single CJK character, or one the Latin face lacks, sends
// all of it to the CJK face. An empty line counts as Latin when that face opens.
Font::Face Font::face_for(const std::string& text, int size) {
    auto* latin = static_cast<TTF_Font*>(open(Face::LATIN, size, 0));
    if (latin == nullptr) return Face::CJK;
    for (uint32_t cp : utf8::decode(text)) {
        if (utf8::is_cjk(cp) || !TTF_GlyphIsProvided32(latin, cp)) return Face::CJK;
    }
    return Face::LATIN;
}

void* Font::ttf_font_for(const std::string& text, int size, int outline) {
    return open(face_for(text, size), size, outline);
}

bool Font::renders_one_bit(const std::string& text, int size) {
    return face_for(text, size) == Face::LATIN;
}

int Font::ascent(const std::string& text, int size) {
    auto* font = static_cast<TTF_Font*>(ttf_font_for(text, size));
    return font != nullptr ? TTF_FontAscent(font) : std::max(1, size);
}

void* Font::raster_font(const std::string& text, int pixel_size, int outline, bool smooth) {
    return open(face_for(text, pixel_size), pixel_size, outline, smooth);
}

void* Font::bitmap_font(const std::string& text, int pixel_size) {
    if (bitmap_sizes_.count(pixel_size) == 0 || face_for(text, pixel_size) != Face::CJK)
        return nullptr;
    return open(Face::CJK_BITMAP, pixel_size, 0);
}

// Taken from the CJK face whatever the text, so Latin and CJK lines stacked together keep the same
// spacing.
int Font::line_height(int size) {
    auto* font = static_cast<TTF_Font*>(ttf_font(size));
    return font != nullptr ? TTF_FontHeight(font) : std::max(1, size);
}

Vector2 Font::measure(const std::string& text, int size) {
    double height = line_height(size);
    if (text.empty()) return {0.0, height};
    std::unordered_map<std::string, double>& known = measured_[size];
    if (auto it = known.find(text); it != known.end()) return {it->second, height};
    auto* font = static_cast<TTF_Font*>(ttf_font_for(text, size));
    int w = 0, h = 0;
    double width = 0.0;
    if (font != nullptr && TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0) {
        width = double(w);
    } else {
        // Estimate without a font: CJK characters are square, others half as wide.
        for (uint32_t cp : utf8::decode(text)) width += utf8::is_cjk(cp) ? size : size / 2.0;
    }
    // Clearing destroys the map that `known` refers to, so the insertion below looks the size up
    // again instead of using that reference.
    if (measured_count_ >= MEASURED_KEPT) {
        measured_.clear();
        measured_count_ = 0;
    }
    measured_[size].emplace(text, width);
    ++measured_count_;
    return {width, height};
}

std::string Font::clip(const std::string& text, int size, double max_width, bool ellipsis) {
    if (measure(text, size).x <= max_width) return text;
    std::vector<uint32_t> cps = utf8::decode(text);
    std::string tail = ellipsis ? ELLIPSIS : "";
    // Longest prefix that fits, found by halving over the code points.
    size_t lo = 0, hi = cps.size();
    // `lo` code points plus the tail fit, unless `lo` is still 0, and more than `hi` do not,
    // taking width to grow with length. Rounding `mid` up guarantees progress: with lo 3 and hi 4
    // it is 4, while rounding down would give 3 and repeat forever.
    while (lo < hi) {
        size_t mid = (lo + hi + 1) / 2;
        std::string candidate =
            utf8::encode(std::vector<uint32_t>(cps.begin(), cps.begin() + mid)) + tail;
        if (measure(candidate, size).x <= max_width)
            lo = mid;
        else
            hi = mid - 1;
    }
    std::string prefix = utf8::encode(std::vector<uint32_t>(cps.begin(), cps.begin() + lo));
    // A prefix of 0 is not measured in the loop, so the ellipsis alone may still be too wide; then
    // nothing is returned.
    if (ellipsis && measure(prefix + tail, size).x > max_width) return "";
    return prefix + tail;
}

// Fills lines greedily: a unit joins the open line if the result fits, otherwise the line is
// closed and the unit is tried again on an empty one. Whole candidates are measured instead of
// adding widths up, since one CJK character can change the face, and so the width, of the entire
// line.
std::vector<std::string> Font::wrap(const std::string& text, int size, double max_width) {
    std::vector<std::string> lines;
    std::vector<uint32_t> cps = utf8::decode(text);
    auto fits = [&](const std::vector<uint32_t>& line) {
        return measure(utf8::encode(line), size).x <= max_width;
    };
    auto trim_end = [](std::vector<uint32_t>& line) {
        while (!line.empty() && is_break_space(line.back())) line.pop_back();
    };

    std::vector<uint32_t> line;
    size_t i = 0;
    // The index also takes the value one past the last character, which flushes the final line.
    // Empty text therefore gives one empty line, and a trailing '\n' adds an empty line at the
    // end.
    while (i <= cps.size()) {
        if (i == cps.size() || cps[i] == '\n') {
            trim_end(line);
            lines.push_back(utf8::encode(line));
            line.clear();
            ++i;
            if (i > cps.size()) break;
            continue;
        }
        // The next unit: a run of non-space Latin characters, or one CJK character, or spaces.
        size_t end = i + 1;
        if (!utf8::is_cjk(cps[i]) && !is_break_space(cps[i]))
            while (end < cps.size() && cps[end] != '\n' && !is_break_space(cps[end]) &&
                   !utf8::is_cjk(cps[end]))
                ++end;
        std::vector<uint32_t> candidate = line;
        candidate.insert(candidate.end(), cps.begin() + i, cps.begin() + end);
        if (fits(candidate) || line.empty()) {
            if (!fits(candidate)) {
                // A single unit wider than the line: break it between code points.
                size_t take = i;
                std::vector<uint32_t> piece;
                // At least one code point is kept even if it is too wide by itself, so `i` moves
                // forward. With 6-pixel letters and a width of 20, a seven-letter word gives two
                // pieces of three, and the last letter stays on the open line for what follows.
                while (take < end) {
                    piece.push_back(cps[take]);
                    if (!fits(piece) && piece.size() > 1) {
                        piece.pop_back();
                        break;
                    }
                    ++take;
                }
                lines.push_back(utf8::encode(piece));
                i = take;
                continue;
            }
            line = std::move(candidate);
            i = end;
        } else {
            trim_end(line);
            lines.push_back(utf8::encode(line));
            line.clear();
            while (i < cps.size() && is_break_space(cps[i])) ++i;
        }
    }
    return lines;
}

}  // namespace engine
