#pragma once
// OS: what the game may ask of the platform it runs on: feature tags, the display server's
// name, the screen and its safe area, and the window's focus-out and close-request
// notifications. The back end fills it in when it opens.

#include <string>
#include <vector>

#include "engine/core/rect2.h"
#include "engine/core/signal.h"

namespace engine {

class OS {
public:
    static OS& singleton();

    // Desktop builds carry "pc" and "linux"; never "android" or "mobile".
    bool has_feature(const std::string& tag) const;
    const std::vector<std::string>& get_features() const { return features_; }

    // "headless" without a window, else the video driver's name (e.g. "x11").
    const std::string& get_display_server_name() const { return display_server_; }
    // The screen is the window: its size, and a safe area covering all of it unless a back
    // end reports a smaller one (a notch or a gesture bar on a phone).
    Vector2 get_screen_size() const { return screen_size_; }
    Rect2 get_display_safe_area() const {
        return has_safe_area_ ? safe_area_ : Rect2{{}, screen_size_};
    }

    // Set by the back ends.
    void set_display(const std::string& display_server_name, const Vector2& screen_size);
    void set_display_safe_area(const Rect2& area) {
        safe_area_ = area;
        has_safe_area_ = true;
    }
    // Back to a safe area covering the whole screen.
    void clear_display_safe_area() { has_safe_area_ = false; }

    Signal<> window_focus_out;
    Signal<> window_close_requested;

private:
    OS();
    std::vector<std::string> features_;
    std::string display_server_ = "headless";
    Vector2 screen_size_{280.0, 180.0};
    Rect2 safe_area_;
    bool has_safe_area_ = false;
};

}  // namespace engine
