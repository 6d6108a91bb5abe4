// UI's popup focus: the popup widgets built in drawing order, the two switches that gate them,
// the focus steps through the ModalCoordinator (which popup holds the screen, what comes back
// when it closes), the command menu taking and giving back the screen, and the per-frame
// expiry of the popups.
#include "engine/render/label.h"
#include "engine/render/panel.h"
#include "game/scenes/ui/ui.h"
#include "game/scenes/ui/ui_parts.h"
#include "game/utils/game_settings.h"

namespace game {

using ui_parts::now_msec;

// Later widgets draw over earlier ones: the event log and line, the duel result, the cut-in.
void UI::build_popup_widgets() {
    build_event_widgets();
    build_duel_result_widgets();
    build_cutin_widgets();
}

bool UI::feedback_enabled() const {
    GameSettings* settings = GameSettings::instance();
    return settings != nullptr && settings->are_debug_feedback_popups_enabled();
}

bool UI::cutin_enabled() const {
    GameSettings* settings = GameSettings::instance();
    return settings != nullptr && settings->is_special_cutin_enabled();
}

bool UI::activate_popup(const std::string& popup_id) {
    const bool opened = modal_coordinator->open_popup(popup_id);
    if (opened) apply_popup_focus();
    return opened;
}

void UI::close_active_popup(const std::string& popup_id) {
    modal_coordinator->close_popup(popup_id);
    if (feedback_enabled() && modal_coordinator->get_active_popup_id().empty() &&
        !event_log_lines.empty()) {
        modal_coordinator->open_popup(ModalCoordinator::POPUP_EVENT_LOG);
    }
    apply_popup_focus();
}

void UI::apply_popup_focus() {
    const ModalCoordinator& coordinator = *modal_coordinator;
    if (!coordinator.is_active(ModalCoordinator::POPUP_EVENT)) event_label->hide();
    if (!coordinator.is_active(ModalCoordinator::POPUP_DUEL_RESULT)) hide_duel_result_widgets();
    if (!coordinator.is_active(ModalCoordinator::POPUP_SPECIAL_CUTIN)) hide_cutin_widgets();
    if (coordinator.is_active(ModalCoordinator::POPUP_EVENT)) restore_event_popup();
    if (coordinator.is_active(ModalCoordinator::POPUP_DUEL_RESULT)) restore_duel_result_popup();
    refresh_event_log();
}

void UI::on_command_menu_opened(Player* /*player*/, const std::string& /*prompt*/) {
    activate_popup(ModalCoordinator::POPUP_COMMAND_MENU);
}

void UI::on_command_menu_closed() {
    if (modal_coordinator->is_active(ModalCoordinator::POPUP_COMMAND_MENU)) {
        close_active_popup(ModalCoordinator::POPUP_COMMAND_MENU);
    }
}

void UI::process_popup_expiry() {
    const int64_t now = now_msec();
    if (modal_coordinator->is_active(ModalCoordinator::POPUP_EVENT) && now > event_until) {
        event_label->hide();
        close_active_popup(ModalCoordinator::POPUP_EVENT);
    }
    if (modal_coordinator->is_active(ModalCoordinator::POPUP_DUEL_RESULT) &&
        now > duel_result_until) {
        close_duel_result();
    }
    if (cutin_panel->is_visible()) refresh_cutin_beat();
    if (modal_coordinator->is_active(ModalCoordinator::POPUP_SPECIAL_CUTIN) && now > cutin_until) {
        close_special_cutin();
    }
}

}  // namespace game
