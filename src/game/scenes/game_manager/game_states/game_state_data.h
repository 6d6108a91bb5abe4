#pragma once
// GameStateData: what one game state hands to the next. After a goal it names the country
// that conceded, from the scored state through the reset into the kick-off, so the side that
// was scored on kicks off.

#include <string>
#include <utility>

namespace game {

class GameStateData {
public:
    static GameStateData build() { return GameStateData(); }

    GameStateData& set_country_scored_on(std::string country) & {
        country_scored_on = std::move(country);
        return *this;
    }
    GameStateData set_country_scored_on(std::string country) && {
        country_scored_on = std::move(country);
        return std::move(*this);
    }

    // "" when no goal led to this state.
    std::string country_scored_on;
};

}  // namespace game
