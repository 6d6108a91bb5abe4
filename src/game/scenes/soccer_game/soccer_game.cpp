#include "game/scenes/soccer_game/soccer_game.h"
