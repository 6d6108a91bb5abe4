#pragma once
// SoccerGame: the game's root node. It keeps exactly one screen at a time and the touch
// overlay, which it makes once and which outlives every screen.
//
// A screen asks for the next one through its screen_transition_requested; the root makes the
// new screen at once (set up with its data), frees the old one at the end of the frame and
// adds the new one then. Only the first request of a frame counts: a second one in the same
// frame would replace a screen that never got to run.

#include <memory>

#include "engine/core/node.h"
#include "engine/core/object_ref.h"
#include "game/scenes/screens/screen_data.h"
#include "game/scenes/state_handover.h"

namespace game {

class Screen;
class ScreenFactory;
class MobileInputOverlay;

class SoccerGame : public engine::Node {
public:
    enum class ScreenType { MAIN_MENU, TEAM_SELECTION, TOURNAMENT, IN_GAME };

    SoccerGame();
    ~SoccerGame() override;

    static const char* get_screen_type_name(ScreenType screen);

    void switch_screen(ScreenType screen, const ScreenData& data = ScreenData::build());
    void ensure_mobile_input_overlay();

    engine::ObjectRef<Screen> current_screen;
    std::unique_ptr<ScreenFactory> screen_factory;
    ScreenType current_screen_type = ScreenType::MAIN_MENU;
    engine::ObjectRef<MobileInputOverlay> mobile_input_overlay;

protected:
    void ready() override;

private:
    // The screen made by the frame's switch, until it is added at the end of the frame.
    StateHandover<Screen> screen_handover_;
};

}  // namespace game
