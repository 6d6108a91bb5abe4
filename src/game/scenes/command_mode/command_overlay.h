#pragma once
// CommandOverlay: the on-screen menu of a command decision. Command mode makes one, hangs it
// under the match HUD and drives it: it shows the options of the open decision, and reports the
// chosen option, a cancel, or a change of the highlighted option back.
//
// For now it draws nothing and reads no keys: it keeps what it is shown, so that command mode
// can run its decisions (and tests can choose for the human through its signals).

#include <cstdint>
#include <string>

#include "engine/core/array.h"
#include "engine/core/object_ref.h"
#include "engine/core/signal.h"
#include "engine/core/variant.h"
#include "engine/render/canvas_layer.h"
#include "game/utils/key_utils.h"

namespace game {

class Player;

class CommandOverlay : public engine::CanvasLayer {
public:
    static constexpr const char* VISUAL_MODE_CARD = "card";
    static constexpr const char* VISUAL_MODE_PIXEL = "pixel";
    static constexpr const char* VISUAL_MODE_CLEAR = "clear";

    CommandOverlay();

    // The chosen option itself, whether or not the player can afford it.
    engine::Signal<const engine::Variant&> command_selected;
    engine::Signal<> cancelled;
    engine::Signal<int, const engine::Variant&> selection_changed;

    void show_commands(const std::string& prompt, Player* player, const engine::Array& new_commands,
                       ControlScheme scheme, bool can_cancel = true, int64_t deadline_msec = 0);
    void hide_commands();
    // Stays hidden with no options while the shot aim runs.
    void set_passive_prompt(const std::string& prompt, Player* player, ControlScheme scheme,
                            bool can_cancel = true, int64_t deadline_msec = 0);
    void set_decision_deadline(int64_t deadline_msec) { decision_deadline_msec = deadline_msec; }
    void refresh_options();
    void move_selection(int delta);
    std::string get_visual_mode() const { return visual_mode; }
    std::string get_configured_visual_mode() const;

    engine::Array commands;
    ControlScheme control_scheme = ControlScheme::P1;
    int selected_index = 0;
    bool allow_cancel = true;
    int64_t decision_deadline_msec = 0;
    std::string visual_mode = VISUAL_MODE_CARD;
    std::string prompt_text;
    engine::ObjectRef<Player> display_player;
};

}  // namespace game
