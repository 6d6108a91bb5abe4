#pragma once
// The footballer's role and skin tone. The data records carry them, so they live beside the
// records; the player body refers to these same enums.

namespace game {

// Numbered as the squads file and the role texts "0".."3" write them.
enum class PlayerRole : int { GOALIE = 0, DEFENSE = 1, MIDFIELD = 2, OFFENSE = 3 };

enum class PlayerSkinColor : int { LIGHT = 0, MEDIUM = 1, DARK = 2 };

}  // namespace game
