#pragma once
// TournamentScreen: the World Cup bracket between the human's matches. Shoot starts the
// human's next match, or returns to the main menu once the cup is over.

#include "game/scenes/screens/screen.h"

namespace engine {
class Label;
}

namespace game {

class TournamentScreen : public Screen {
public:
    TournamentScreen();

    void submit();

    engine::Label* status_label = nullptr;

protected:
    void ready() override;
    void process(double delta) override;
};

}  // namespace game
