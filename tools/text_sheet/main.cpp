// text-sheet: one picture of every label style the game shows, in English and in Chinese,
// as the logical screen draws it (1x, shown four times as large) beside the text a 4x window
// draws, so a person can check at a glance that every text reads.
//
//   text-sheet FILE.png
//
// Each style's box is framed a shade lighter than its background: the text of both scales
// must sit inside it alike.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/render/font.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/render/sdl/software_frame_renderer.h"
#include "label_styles.h"

namespace {

using engine::Color;
using engine::Image;
using engine::Vector2;

constexpr int SHOWN_SCALE = 4;
constexpr int CAPTION_SCALE = 2;
constexpr int CAPTION_FONT_SIZE = 8;
constexpr int PAD = 2;     // logical pixels around a box
constexpr int MARGIN = 8;  // sheet pixels between pictures
const Color SHEET{0.22f, 0.22f, 0.24f, 1};
const Color CAPTION{0.9f, 0.9f, 0.9f, 1};

Color lighter(const Color& c) {
    return {std::min(1.0f, c.r + 0.15f), std::min(1.0f, c.g + 0.15f), std::min(1.0f, c.b + 0.15f),
            1};
}

// The label on its background, `scale` times its logical size.
Image picture(engine::Label& label, Vector2 box, const Color& background, int scale) {
    const int width = int(box.x) + 2 * PAD, height = int(box.y) + 2 * PAD;
    engine::DrawRequest frame;
    frame.kind = engine::DrawRequest::Kind::RECT;
    frame.rect = engine::Rect2(PAD - 1, PAD - 1, box.x + 2, box.y + 2);
    frame.filled = false;
    frame.color = lighter(background);
    engine::Canvas canvas;
    engine::CanvasTransform at;
    at.origin = {double(PAD), double(PAD)};
    label.draw(canvas, at);
    std::vector<engine::DrawRequest> requests{frame};
    requests.insert(requests.end(), canvas.requests().begin(), canvas.requests().end());
    std::string error;
    Image image =
        engine::SoftwareFrameRenderer::render(requests, width, height, background, error, scale);
    if (image.empty()) std::cerr << "text-sheet: " << error << "\n";
    return image;
}

Image enlarged(const Image& image, int factor) {
    Image out(image.width() * factor, image.height() * factor);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.set_pixel(x, y, image.get_pixel(x / factor, y / factor));
    return out;
}

void paste(Image& sheet, const Image& image, int left, int top) {
    for (int y = 0; y < image.height() && top + y < sheet.height(); ++y)
        for (int x = 0; x < image.width() && left + x < sheet.width(); ++x)
            sheet.set_pixel(left + x, top + y, image.get_pixel(x, y));
}

std::string describe(const text_sheet::LabelStyle& s) {
    auto px = [](int size, int outline) {
        return std::to_string(size) + " px" +
               (outline > 0 ? " outline " + std::to_string(outline) : std::string());
    };
    return s.name + ":  EN " + px(s.size_en, s.outline_en) + ",  ZH " +
           px(s.size_zh, s.outline_zh) + ";  box " + std::to_string(int(s.box.x)) + " x " +
           std::to_string(int(s.box.y)) + ";  1x | 4x";
}

Image caption(const std::string& text) {
    engine::Label label;
    label.set_text(text);
    label.set_font_size(CAPTION_FONT_SIZE);
    label.set_font_color(CAPTION);
    return picture(label, label.get_text_size(), SHEET, CAPTION_SCALE);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: text-sheet FILE.png\n";
        return 2;
    }
    if (!engine::Font::default_font().is_available()) return 1;

    // Rows of pictures: a caption, then English and Chinese, each at 1x and at 4x.
    struct Row {
        std::vector<Image> pictures;
    };
    std::vector<Row> rows;
    for (const text_sheet::LabelStyle& style : text_sheet::label_styles()) {
        rows.push_back({{caption(describe(style))}});
        for (bool chinese : {false, true}) {
            engine::Label label;
            text_sheet::apply(style, chinese, label);
            Vector2 box = style.box;
            if (box.x <= 0 || box.y <= 0) box = label.get_text_size();
            rows.push_back({{enlarged(picture(label, box, style.background, 1), SHOWN_SCALE),
                             picture(label, box, style.background, SHOWN_SCALE)}});
        }
    }

    int width = 0, height = MARGIN;
    for (const Row& row : rows) {
        int w = MARGIN, h = 0;
        for (const Image& p : row.pictures) {
            w += p.width() + MARGIN;
            h = std::max(h, p.height());
        }
        width = std::max(width, w);
        height += h + MARGIN;
    }
    Image sheet(width, height, {SHEET.r8(), SHEET.g8(), SHEET.b8(), 255});
    int top = MARGIN;
    for (const Row& row : rows) {
        int left = MARGIN, h = 0;
        for (const Image& p : row.pictures) {
            paste(sheet, p, left, top);
            left += p.width() + MARGIN;
            h = std::max(h, p.height());
        }
        top += h + MARGIN;
    }
    std::string error;
    if (!sheet.save_png(argv[1], &error)) {
        std::cerr << "text-sheet: could not save " << argv[1] << ": " << error << "\n";
        return 1;
    }
    return 0;
}
