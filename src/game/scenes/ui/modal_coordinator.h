#pragma once
// ModalCoordinator: decides which of the HUD's popups holds the screen. One popup is active at
// a time; the others wait in a queue ordered by priority, highest first. The command menu has
// the highest priority and never waits: when it opens, whatever showed or waited is dropped,
// so nothing comes back over a menu the player is reading or right after it for stale news.
// The special-move cut-in never waits either: a cut-in that comes late would show a move
// that is already over.

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class ModalCoordinator {
public:
    static constexpr const char* POPUP_COMMAND_MENU = "command_menu";
    static constexpr const char* POPUP_SPECIAL_CUTIN = "special_cutin";
    static constexpr const char* POPUP_DUEL_RESULT = "duel_result";
    static constexpr const char* POPUP_EVENT = "event";
    static constexpr const char* POPUP_EVENT_LOG = "event_log";
    static constexpr const char* POPUP_NONE = "";

    virtual ~ModalCoordinator() = default;

    // 50 command menu, 40 cut-in, 30 duel result, 20 event, 10 event log, 0 anything else.
    static int64_t get_priority(const std::string& popup_id);

    // Not for "": yes when nothing is active, the id is the active one, or its priority is at
    // least the active one's.
    bool can_open_popup(const std::string& popup_id) const;
    bool can_open_ui_popup(const std::string& popup_id = POPUP_EVENT) const {
        return can_open_popup(popup_id);
    }
    // Makes the id active; an active popup of lower priority goes to the queue. An id that
    // may not open is queued instead and the answer is false.
    bool open_popup(const std::string& popup_id);
    // Takes the id out of the queue; when it was active the first waiting id follows it.
    void close_popup(const std::string& popup_id);
    void close_all();
    // Ignored for "", the command menu, the cut-in, the active id and an id already waiting.
    void queue_popup(const std::string& popup_id);
    void remove_queued_popup(const std::string& popup_id);
    // The first waiting id, taken out of the queue; "" when none waits.
    std::string pop_next_queued_popup();
    void sort_queued_popups();

    const std::string& get_active_popup_id() const { return active_popup_id; }
    bool is_active(const std::string& popup_id) const { return active_popup_id == popup_id; }
    std::vector<std::string> get_queued_popup_ids() const { return queued_popup_ids; }

    std::string active_popup_id = POPUP_NONE;
    std::vector<std::string> queued_popup_ids;
};

}  // namespace game
