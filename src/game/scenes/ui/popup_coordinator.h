#pragma once
// PopupCoordinator: the HUD's popup coordinator under its other name; it is a
// ModalCoordinator in every respect.

#include "game/scenes/ui/modal_coordinator.h"

namespace game {

class PopupCoordinator : public ModalCoordinator {};

}  // namespace game
