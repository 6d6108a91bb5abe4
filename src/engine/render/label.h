#pragma once
// Label: text in a box whose top-left corner is at the node's position. Lines are aligned in
// the box; with autowrap they break to the box's width; with clipping, text that does not fit
// is cut (ending in "…" when the overrun behaviour asks for it) and lines below the box are
// not drawn. A box of size 0 sizes itself to the text. The lines are laid out once and kept
// until the text, the box or a setting that moves them changes.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/canvas_item.h"

namespace engine {

class Label : public CanvasItem {
public:
    enum class HorizontalAlignment { LEFT, CENTER, RIGHT };
    enum class VerticalAlignment { TOP, CENTER, BOTTOM };
    enum class OverrunBehavior { NO_TRIMMING, TRIM_CHAR, TRIM_ELLIPSIS };

    Label() = default;
    explicit Label(std::string name) : CanvasItem(std::move(name)) {}

    const std::string& get_text() const { return text_; }
    void set_text(std::string text) { relayout(text_, std::move(text)); }
    const Vector2& get_size() const { return size_; }
    void set_size(const Vector2& size) { relayout(size_, size); }

    int get_font_size() const { return font_size_; }
    void set_font_size(int size) { relayout(font_size_, std::max(1, size)); }
    const Color& get_font_color() const { return font_color_; }
    void set_font_color(const Color& color) { font_color_ = color; }
    int get_outline_size() const { return outline_size_; }
    void set_outline_size(int size) { outline_size_ = std::max(0, size); }
    const Color& get_outline_color() const { return outline_color_; }
    void set_outline_color(const Color& color) { outline_color_ = color; }

    HorizontalAlignment get_horizontal_alignment() const { return h_align_; }
    void set_horizontal_alignment(HorizontalAlignment align) { h_align_ = align; }
    VerticalAlignment get_vertical_alignment() const { return v_align_; }
    void set_vertical_alignment(VerticalAlignment align) { v_align_ = align; }
    bool get_autowrap() const { return autowrap_; }
    void set_autowrap(bool on) { relayout(autowrap_, on); }
    bool get_clip_text() const { return clip_text_; }
    void set_clip_text(bool on) { relayout(clip_text_, on); }
    OverrunBehavior get_text_overrun_behavior() const { return overrun_; }
    void set_text_overrun_behavior(OverrunBehavior behavior) { relayout(overrun_, behavior); }

    // The lines as they are drawn (wrapped and cut), and the size of the whole text.
    std::vector<std::string> get_visible_lines() const;
    Vector2 get_text_size() const;

    void draw(Canvas& canvas, const CanvasTransform& at) const override;

private:
    struct Layout {
        std::vector<std::string> lines;
        std::vector<double> widths;
        Vector2 text_size;
        double line_height = 0.0;
    };
    const Layout& layout() const;
    // Sets a field the layout depends on; a new value lays the text out again.
    template <typename T>
    void relayout(T& field, T value) {
        if (field == value) return;
        field = std::move(value);
        layout_.reset();
    }

    std::string text_;
    Vector2 size_;
    int font_size_ = 12;
    Color font_color_{1, 1, 1, 1};
    int outline_size_ = 0;
    Color outline_color_{0, 0, 0, 1};
    HorizontalAlignment h_align_ = HorizontalAlignment::LEFT;
    VerticalAlignment v_align_ = VerticalAlignment::TOP;
    bool autowrap_ = false;
    bool clip_text_ = false;
    OverrunBehavior overrun_ = OverrunBehavior::NO_TRIMMING;
    mutable std::optional<Layout> layout_;  // none: to be laid out
};

}  // namespace engine
