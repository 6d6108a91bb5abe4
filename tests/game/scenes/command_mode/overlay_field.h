/*
 * Shows commands to a deciding player, feeds in actions or touches and keeps the choices,
 * highlight changes and cancels that the overlay signals. The constructor ties the global input,
 * audio and viewport singletons to this fixture and the destructor resets them, so nothing held or
 * played leaks into the next test. Call show first, then tap_action or touch, which step the tree
 * themselves, and read the records last.
 */
#pragma once
// The command overlay in a tree of its own, with settings, data store, sound player and input,
// and a record of what it reported.
#include <memory>
#include <string>
#include <vector>

#include "command_options.h"
#include "engine/audio/audio_server.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/render/viewport.h"
#include "game/scenes/audio/sound_player.h"
#include "game/scenes/command_mode/command_option_fields.h"
#include "game/scenes/command_mode/command_overlay.h"

namespace game::testing {

struct OverlayField : MenuServices {
    OverlayField() {
        // Old presses are dropped before the input is tied to this tree, whose frames decide when
        // a press is new.
        engine::Input::singleton().reset();
        engine::Input::singleton().attach(tree);
        engine::AudioServer::singleton().use_null_backend();
        // This equals the logical screen size, so touch positions need no scaling or offset.
        engine::Viewport::singleton().set_window_size({280, 180});
        sounds = tree.get_root()->make_child<SoundPlayer>();
        overlay = tree.get_root()->make_child<CommandOverlay>();
        // The handlers capture this, so the fixture must stay where it was built and not be copied
        // or moved.
        overlay->command_selected.connect(
            [this](const engine::Variant& option) { selected.push_back(option); });
        overlay->cancelled.connect([this] { ++cancels; });
        overlay->selection_changed.connect(
            [this](int index, const engine::Variant&) { changes.push_back(index); });
        deciding = MenuServices::player("Decider", 37.9);
    }
    ~OverlayField() {
        engine::Input::singleton().reset();
        engine::AudioServer::singleton().reset();
        engine::Viewport::singleton().set_window_size({280, 180});
    }

    // Commands "c0".."c<n-1>" costing 10 guts each.
    static engine::Array commands(int count, double guts_cost = 10.0) {
        engine::Array list;
        for (int i = 0; i < count; ++i)
            list.push_back(
                command_option("c" + std::to_string(i), "Cmd " + std::to_string(i), guts_cost));
        return list;
    }

    void show(const engine::Array& options, bool can_cancel = true, int64_t deadline = 0) {
        overlay->show_commands("Choose", deciding.get(), options, ControlScheme::P1, can_cancel,
                               deadline);
        // Opening the menu may itself report a highlight or play a sound; dropping both leaves the
        // records to what the test does next. Choices and cancels are kept.
        changes.clear();
        engine::AudioServer::singleton().clear_plays();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) tree.step(1.0 / 60.0);
    }
    // Presses an action for one frame.
    void tap_action(const char* action) {
        // The press has to span a step for the overlay to see it. The release comes after that
        // step, so two taps in a row count as two presses.
        engine::Input::singleton().action_press(action);
        step();
        engine::Input::singleton().action_release(action);
    }
    void send(const engine::InputEvent& event) {
        tree.push_input(std::make_unique<engine::InputEvent>(event));
    }
    void touch(engine::Vector2 from, engine::Vector2 to, int finger = 0) {
        send(engine::InputEvent::touch(finger, true, from));
        // A touch without movement sends no drag and so is a plain tap. The last argument is the
        // relative movement: from (10, 10) to (10, 40) it is (0, 30).
        if (from != to) send(engine::InputEvent::touch_drag(finger, to, to - from));
        send(engine::InputEvent::touch(finger, false, to));
        step();
    }

    std::vector<std::string> sound_paths() const {
        std::vector<std::string> paths;
        for (const auto& play : engine::AudioServer::singleton().plays())
            paths.push_back(play.path);
        return paths;
    }
    std::string selected_id(size_t i = 0) const {
        // An index past the recorded choices gives an empty id, so a missing choice fails the
        // comparison instead of reading outside the vector.
        return i < selected.size() ? CommandOptionFields::read(selected[i]).id : "";
    }

    static constexpr const char* NAV = "assets/sfx/ui-navigate.wav";
    static constexpr const char* SELECT = "assets/sfx/ui-select.wav";

    SoundPlayer* sounds = nullptr;
    CommandOverlay* overlay = nullptr;
    std::unique_ptr<Player> deciding;
    std::vector<engine::Variant> selected;
    std::vector<int> changes;
    int cancels = 0;
};

}  // namespace game::testing
