#pragma once
// A field for the carrier brain's tests: FRANCE attacks the SPAIN goal at (806, 190), the
// clock is full and the score level unless a test changes them. Bodies are placed and never
// stepped, so they stand where the test puts them.
#include <string>

#include "engine/core/vector2.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/characters/player_field.h"

namespace game::testing {

struct CarrierField {
    CarrierField() {
        GameManager* manager = f.services.manager;
        manager->time_left = manager->get_match_duration_sec();
    }

    // An outfield body of plain ratings; the name keeps labels apart.
    Player* place(const std::string& country, engine::Vector2 at,
                  PlayerRole role = PlayerRole::MIDFIELD) {
        Player* player = f.spawn(country, at, role);
        player->fullname = country + std::to_string(++count);
        player->speed = 80;
        player->technique = 150;
        player->shot = 150;
        player->defense = 100;
        return player;
    }

    Player* carrier_at(engine::Vector2 at, PlayerRole role = PlayerRole::MIDFIELD) {
        Player* carrier = place("FRANCE", at, role);
        f.carry(carrier);
        return carrier;
    }

    void set_time_ratio(double ratio) {
        f.services.manager->time_left = ratio * f.services.manager->get_match_duration_sec();
    }

    PlayerField f;
    int count = 0;
};

}  // namespace game::testing
