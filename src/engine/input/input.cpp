/*
 * Turns raw events and presses from code into action states stamped with frame numbers. In an
 * attached tree, begin_frame() opens the frame, parse_input_event() takes raw events through the
 * hooks and the InputMap bindings, and end_frame() moves later changes on to the next frame. Each
 * physical source is recorded by set_source(). pressed, strength and new stamps are derived in
 * refresh(), so code that edits `held` or the code_ fields must call it afterwards.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/scene_tree.h"
#include "engine/input/input_map.h"

namespace engine {

namespace {
constexpr int SOURCE_KEY = 0;
constexpr int SOURCE_PAD_BUTTON = 1;
constexpr int SOURCE_PAD_AXIS = 2;
}  // namespace

Input& Input::singleton() {
    static Input instance;
    return instance;
}

void Input::attach(SceneTree& tree) {
    // A new tree counts its frames afresh: a press stamped in an earlier tree's frame would
    // read as "just pressed" again when this one reaches that number.
    for (auto& [name, state] : actions_) state.pressed_frame = state.released_frame = -1;
    // Takes over the tree's frame number at once, so that changes made before its first pre-frame
    // hook are stamped on the right count.
    begin_frame(tree.get_frame());
    tree.add_pre_frame_hook([this](SceneTree& t, double) { begin_frame(t.get_frame()); });
    tree.add_input_hook([this](InputEvent& event) { parse_input_event(event); });
    tree.add_frame_hook([this](SceneTree&, double) { end_frame(); });
}

void Input::begin_frame(int64_t frame) {
    frame_ = frame;
    // Inside a frame both numbers agree. After end_frame() in frame 7 the stamp is 8, so a press
    // made then reads as just pressed once begin_frame(8) has run.
    stamp_frame_ = frame;
}

void Input::refresh(ActionState& s) {
    bool was_pressed = s.pressed;
    double strength = s.code_pressed ? s.code_strength : 0.0;
    // The strongest source wins: a code press of 0.4 with an axis at 0.7 gives 0.7.
    for (const auto& [source, value] : s.held) strength = std::max(strength, value);
    // Being held decides this, not strength: action_press() with 0.0 is pressed at strength 0.
    s.pressed = s.code_pressed || !s.held.empty();
    s.strength = s.pressed ? strength : 0.0;
    // Only a change of the combined state is stamped, so a second key on a held action does not
    // count as a new press.
    if (!was_pressed && s.pressed) s.pressed_frame = stamp_frame_;
    if (was_pressed && !s.pressed) s.released_frame = stamp_frame_;
}

void Input::action_press(const std::string& action, double strength) {
    // Creates the state if needed, so code can press actions that the InputMap does not list.
    ActionState& s = actions_[action];
    s.code_pressed = true;
    s.code_strength = std::clamp(strength, 0.0, 1.0);
    refresh(s);
}

void Input::action_release(const std::string& action) {
    auto it = actions_.find(action);
    if (it == actions_.end()) return;
    it->second.code_pressed = false;
    it->second.code_strength = 0.0;
    refresh(it->second);
}

bool Input::is_action_pressed(const std::string& action) const {
    auto it = actions_.find(action);
    return it != actions_.end() && it->second.pressed;
}

// A press and a release in the same frame still count as just pressed, so a quick tap is
// never lost.
bool Input::is_action_just_pressed(const std::string& action) const {
    auto it = actions_.find(action);
    return it != actions_.end() && it->second.pressed_frame == frame_;
}

bool Input::is_action_just_released(const std::string& action) const {
    auto it = actions_.find(action);
    return it != actions_.end() && it->second.released_frame == frame_;
}

double Input::get_action_strength(const std::string& action) const {
    auto it = actions_.find(action);
    return it != actions_.end() ? it->second.strength : 0.0;
}

Vector2 Input::get_vector(const std::string& negative_x, const std::string& positive_x,
                          const std::string& negative_y, const std::string& positive_y,
                          double deadzone) const {
    // Opposite directions cancel out: left and right both at 1 give 0.
    Vector2 v(get_action_strength(positive_x) - get_action_strength(negative_x),
              get_action_strength(positive_y) - get_action_strength(negative_y));
    if (deadzone < 0.0) {
        const InputMap& map = InputMap::singleton();
        deadzone = (map.get_deadzone(negative_x) + map.get_deadzone(positive_x) +
                    map.get_deadzone(negative_y) + map.get_deadzone(positive_y)) /
                   4.0;
    }
    if (v.length() <= deadzone) return Vector2::zero();
    // Two keys at once give (1, 1), cut to about (0.71, 0.71), so a diagonal is no stronger than a
    // straight direction.
    return v.limit_length(1.0);
}

void Input::add_input_hook(const Object& owner, Hook hook) {
    hooks_.push_back(HookEntry{owner.life_token(), std::move(hook)});
}

void Input::set_source(const std::string& action, const Source& source, double strength) {
    ActionState& s = actions_[action];
    // A strength of 0 means released. The entry must be erased and not stored as 0, because
    // refresh() counts any entry in `held` as a press.
    if (strength > 0.0) {
        s.held[source] = std::min(strength, 1.0);
    } else {
        s.held.erase(source);
    }
    refresh(s);
}

void Input::parse_input_event(InputEvent& event) {
    std::erase_if(hooks_, [](const HookEntry& h) { return h.owner.expired(); });
    // A hook may add hooks; work on a copy so that is safe.
    std::vector<HookEntry> hooks = hooks_;
    for (auto& hook : hooks) {
        if (event.handled) return;
        // Checked again for each hook, since an earlier one may have destroyed this owner. Hooks
        // added during the loop first run on the next event.
        if (hook.owner.expired()) continue;
        hook.fn(event);
    }
    if (event.handled) return;
    // Key repeats and events without a key code have reached the hooks by now, but change no
    // action.
    if (event.type == InputEvent::Type::KEY && (event.echo || event.keycode == 0)) return;

    const InputMap& map = InputMap::singleton();
    for (const std::string& action : map.get_actions()) {
        for (const InputMap::Binding& b : map.get_bindings(action)) {
            if (!InputMap::binding_matches(b, event)) continue;
            switch (b.kind) {
                case InputMap::Binding::Kind::KEY:
                    set_source(action, {SOURCE_KEY, 0, b.code, 0}, event.pressed ? 1.0 : 0.0);
                    break;
                case InputMap::Binding::Kind::PAD_BUTTON:
                    // The device is part of the source, so two pads holding the same button count
                    // apart and releasing one leaves the other held.
                    set_source(action, {SOURCE_PAD_BUTTON, event.device, b.code, 0},
                               event.pressed ? 1.0 : 0.0);
                    break;
                case InputMap::Binding::Kind::PAD_AXIS: {
                    // With a dead zone of 0.5, a stick at -0.8 gives 0.8 for sign -1, a press, and
                    // -0.8 for sign 1, a release. One event can thus release one direction and
                    // press the other.
                    double value = event.axis_value * b.axis_sign;
                    bool beyond = value >= map.get_deadzone(action);
                    set_source(action, {SOURCE_PAD_AXIS, event.device, b.code, b.axis_sign},
                               beyond ? value : 0.0);
                    break;
                }
            }
        }
    }
}

void Input::release_all() {
    for (auto& [name, s] : actions_) {
        s.code_pressed = false;
        s.code_strength = 0.0;
        s.held.clear();
        // Refreshing after the sources are cleared stamps the release, so
        // is_action_just_released() reports it.
        refresh(s);
    }
}

void Input::release_pad(int device) {
    for (auto& [name, s] : actions_) {
        std::erase_if(s.held, [device](const auto& entry) {
            int kind = std::get<0>(entry.first);
            // Key sources carry device 0 as well; without the kind test, unplugging pad 0 would
            // release held keys.
            return kind != SOURCE_KEY && std::get<1>(entry.first) == device;
        });
        refresh(s);
    }
}

void Input::reset() {
    actions_.clear();
    hooks_.clear();
    frame_ = 0;
    stamp_frame_ = 0;
}

}  // namespace engine
