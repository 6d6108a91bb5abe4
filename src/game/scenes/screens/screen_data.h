#pragma once
// ScreenData: the record one screen hands to the next: the mode chosen in the main menu and,
// in a cup, the tournament in progress (shared, so the whole cup works on one object).

#include <memory>
#include <string>
#include <utility>

namespace game {

class Tournament;

class ScreenData {
public:
    static constexpr const char* MODE_FRIENDLY = "friendly";
    static constexpr const char* MODE_CUP = "cup";

    static ScreenData build() { return ScreenData(); }

    ScreenData& set_mode(std::string context_mode) & {
        mode = std::move(context_mode);
        return *this;
    }
    ScreenData set_mode(std::string context_mode) && {
        mode = std::move(context_mode);
        return std::move(*this);
    }
    ScreenData& set_tournament(std::shared_ptr<Tournament> context_tournament) & {
        tournament = std::move(context_tournament);
        return *this;
    }
    ScreenData set_tournament(std::shared_ptr<Tournament> context_tournament) && {
        tournament = std::move(context_tournament);
        return std::move(*this);
    }

    bool is_cup_mode() const { return mode == MODE_CUP; }

    std::string mode = MODE_FRIENDLY;
    std::shared_ptr<Tournament> tournament;
};

}  // namespace game
