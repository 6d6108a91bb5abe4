#pragma once
// CommandMode: the global controller of encounters (duels, saves, restarts). It runs in the
// always-process mode, so it keeps working while it holds the whole tree paused for a
// decision menu.
//
// For now it opens no menu: every request is refused and no restart is ever pending. The
// match controller already relies on `is_active` and close_menu() to clear a menu that is
// open when play restarts.
//
// Global singleton: see GameSettings for the instance() pattern.

#include <memory>

#include "engine/core/node.h"

namespace game {

class Player;
class DecisionRequest;

class CommandMode : public engine::Node {
public:
    CommandMode();
    ~CommandMode() override;

    static CommandMode* instance();

    // Ends the open decision: unpauses the tree, and announces the closing when a menu was
    // open. It unpauses also when nothing was open.
    void close_menu(bool cancelled = false);

    // Opens the attack (or restart) menu for a human carrier; true once it opened.
    bool request_attack_decision(Player* player);
    // Starts the encounter a request describes; true when it started.
    bool start_decision_request(const std::shared_ptr<DecisionRequest>& request);
    bool is_restart_pending_for(const Player* player) const;
    bool has_pending_restart() const;

    // True from the moment a decision menu or a shot aim opens until close_menu().
    bool is_active = false;
    int64_t decision_deadline_msec = 0;

protected:
    void enter_tree() override;
    void exit_tree() override;
};

}  // namespace game
