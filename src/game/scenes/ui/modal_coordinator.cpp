/*
 * Settles popup requests against one active id and a waiting list. open_popup makes an id active
 * or has it queued, and close_popup brings up the first one waiting. queue_popup turns away ids
 * that may not wait and sorts after each addition, so additions made through it keep the list
 * ordered and free of duplicates.
 */
#include "game/scenes/ui/modal_coordinator.h"

#include <algorithm>

namespace game {

int64_t ModalCoordinator::get_priority(const std::string& popup_id) {
    if (popup_id == POPUP_COMMAND_MENU) return 50;
    if (popup_id == POPUP_SPECIAL_CUTIN) return 40;
    if (popup_id == POPUP_DUEL_RESULT) return 30;
    if (popup_id == POPUP_EVENT) return 20;
    if (popup_id == POPUP_EVENT_LOG) return 10;
    return 0;
}

bool ModalCoordinator::can_open_popup(const std::string& popup_id) const {
    if (popup_id.empty()) return false;
    if (active_popup_id.empty() || active_popup_id == popup_id) return true;
    return get_priority(popup_id) >= get_priority(active_popup_id);
}

bool ModalCoordinator::open_popup(const std::string& popup_id) {
    if (popup_id == POPUP_COMMAND_MENU) {
        queued_popup_ids.clear();
        active_popup_id = popup_id;
        return true;
    }
    if (!can_open_popup(popup_id)) {
        queue_popup(popup_id);
        return false;
    }
    // Only a lower priority is kept for later: an event (20) waits while a duel result (30) shows.
    // A different id of equal priority is replaced without being queued.
    if (!active_popup_id.empty() && active_popup_id != popup_id &&
        get_priority(active_popup_id) < get_priority(popup_id)) {
        // Out of the active place first: the queue refuses the active id.
        const std::string displaced = active_popup_id;
        active_popup_id = POPUP_NONE;
        queue_popup(displaced);
    }
    // The id may still be waiting from an earlier refusal, and left there it would come up again
    // after being closed.
    remove_queued_popup(popup_id);
    active_popup_id = popup_id;
    return true;
}

void ModalCoordinator::close_popup(const std::string& popup_id) {
    // Removing it first ensures that the closed id cannot be the one popped as its own successor.
    remove_queued_popup(popup_id);
    if (active_popup_id == popup_id) {
        active_popup_id = pop_next_queued_popup();
    }
}

void ModalCoordinator::close_all() {
    // Unlike close_popup, this brings up no waiting id.
    active_popup_id = POPUP_NONE;
    queued_popup_ids.clear();
}

void ModalCoordinator::queue_popup(const std::string& popup_id) {
    if (popup_id.empty() || popup_id == POPUP_COMMAND_MENU || popup_id == POPUP_SPECIAL_CUTIN) {
        return;
    }
    if (popup_id == active_popup_id) return;
    if (std::find(queued_popup_ids.begin(), queued_popup_ids.end(), popup_id) !=
        queued_popup_ids.end()) {
        return;
    }
    queued_popup_ids.push_back(popup_id);
    sort_queued_popups();
}

void ModalCoordinator::remove_queued_popup(const std::string& popup_id) {
    std::erase(queued_popup_ids, popup_id);
}

std::string ModalCoordinator::pop_next_queued_popup() {
    // Sorting again puts the highest priority in front even if the public list was changed
    // directly.
    sort_queued_popups();
    if (queued_popup_ids.empty()) return POPUP_NONE;
    std::string next = queued_popup_ids.front();
    queued_popup_ids.erase(queued_popup_ids.begin());
    return next;
}

void ModalCoordinator::sort_queued_popups() {
    // Stable, so ids of equal priority keep the order in which they came.
    std::stable_sort(queued_popup_ids.begin(), queued_popup_ids.end(),
                     [](const std::string& a, const std::string& b) {
                         return get_priority(a) > get_priority(b);
                     });
}

}  // namespace game
