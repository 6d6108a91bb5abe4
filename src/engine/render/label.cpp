/*
 * Breaks a label's text into lines and draws one text request for each line that is not empty.
 * layout() splits, trims and measures once and keeps the result in `layout_`, which the getters
 * and draw all read. While `layout_` holds a value it is returned as it is, so a change to the
 * text, size or font settings shows only after it is emptied.
 */
#include "engine/render/label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/font.h"

namespace engine {

const Label::Layout& Label::layout() const {
    if (layout_) return *layout_;
    Font& font = Font::default_font();
    Layout& out = layout_.emplace();
    std::vector<std::string>& lines = out.lines;
    if (autowrap_ && size_.x > 0) {
        lines = font.wrap(text_, font_size_, size_.x);
    } else {
        size_t start = 0;
        while (true) {
            size_t nl = text_.find('\n', start);
            lines.push_back(
                text_.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
    }
    bool trims = clip_text_ || overrun_ != OverrunBehavior::NO_TRIMMING;
    if (trims && size_.x > 0) {
        for (std::string& line : lines)
            line = font.clip(line, font_size_, size_.x, overrun_ == OverrunBehavior::TRIM_ELLIPSIS);
    }
    if (clip_text_ && size_.y > 0) {
        // Only whole lines count, but at least one stays: a height of 30 with lines of 12 keeps
        // two. The text size computed below covers just the lines kept.
        size_t fit =
            std::max<size_t>(1, static_cast<size_t>(size_.y / font.line_height(font_size_)));
        if (lines.size() > fit) lines.resize(fit);
    }
    out.line_height = font.line_height(font_size_);
    double width = 0.0;
    for (const std::string& line : lines) {
        // One width is stored per line, empty ones included, because draw reads both lists with
        // the same index.
        out.widths.push_back(line.empty() ? 0.0 : font.measure(line, font_size_).x);
        width = std::max(width, out.widths.back());
    }
    out.text_size = {width, out.line_height * lines.size()};
    return out;
}

std::vector<std::string> Label::get_visible_lines() const {
    return layout().lines;
}

Vector2 Label::get_text_size() const {
    return layout().text_size;
}

void Label::draw(Canvas& canvas, const CanvasTransform& at) const {
    if (text_.empty()) return;
    const Layout& laid = layout();
    const double line_h = laid.line_height;
    Vector2 box = size_;
    const Vector2& text_size = laid.text_size;
    // A side without a set size takes the text's own, so alignment then only shifts lines shorter
    // than the widest one.
    if (box.x <= 0) box.x = text_size.x;
    if (box.y <= 0) box.y = text_size.y;

    double y = 0.0;
    // Rounded down to keep whole-pixel offsets: a box of 50 around text of 23 gives 13, not 13.5.
    // Text taller than the box gets a negative offset and starts above it.
    if (v_align_ == VerticalAlignment::CENTER) y = std::floor((box.y - text_size.y) / 2.0);
    if (v_align_ == VerticalAlignment::BOTTOM) y = box.y - text_size.y;
    for (size_t i = 0; i < laid.lines.size(); ++i) {
        const std::string& line = laid.lines[i];
        if (!line.empty()) {
            double w = laid.widths[i];
            double x = 0.0;
            if (h_align_ == HorizontalAlignment::CENTER) x = std::floor((box.x - w) / 2.0);
            if (h_align_ == HorizontalAlignment::RIGHT) x = box.x - w;
            DrawRequest r;
            r.kind = DrawRequest::Kind::TEXT;
            r.rect = Rect2(at.to_screen({x, y}), {w, line_h});
            r.text = line;
            r.text_anchor = h_align_ == HorizontalAlignment::CENTER  ? 0.5
                            : h_align_ == HorizontalAlignment::RIGHT ? 1.0
                                                                     : 0.0;
            r.font_size = font_size_;
            r.color = item_color(at, font_color_);
            r.outline_size = outline_size_;
            r.outline_color = outline_color_ * at.modulate;
            canvas.add(std::move(r), at, get_name());
        }
        // Empty lines advance too, so blank lines keep their height.
        y += line_h;
    }
}

}  // namespace engine
