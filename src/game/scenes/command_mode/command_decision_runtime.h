#pragma once
// CommandDecisionRuntime: sends a decision request to the command-mode entry point of its kind,
// and keeps the one open decision session with a running id. Ids grow over the whole run of
// the game and are never reused, so a listener can tell two decisions apart even across
// matches.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/array.h"
#include "engine/core/dictionary.h"
#include "engine/core/resource.h"
#include "game/utils/key_utils.h"

namespace game {

class CommandMode;
class DecisionRequest;
class DecisionSession;
class Player;

class CommandDecisionRuntime : public engine::Resource {
public:
    // The result of the entry point of the request's kind; false for a missing manager or
    // request and for a kind that no entry point serves.
    bool start_request(CommandMode* manager, const std::shared_ptr<DecisionRequest>& request);

    // Opens a new session, or configures the open one again (same id) while it is not complete;
    // then merges the context into it.
    std::shared_ptr<DecisionSession> open_session(
        const std::string& kind, const std::string& phase, const std::string& prompt, Player* actor,
        const engine::Array& commands, ControlScheme control_scheme, bool can_cancel,
        bool use_timeout, const engine::Dictionary& context = engine::Dictionary());
    // Ends the open session (complete, or cancelled when asked) and forgets it; returns it.
    std::shared_ptr<DecisionSession> close_session(bool cancelled = false);
    std::shared_ptr<DecisionSession> get_active_session() const { return active_session; }
    bool has_active_session() const;
    std::string get_active_kind(const std::string& default_kind) const;
    // Forgets the open session without ending it.
    void clear() { active_session.reset(); }

    std::shared_ptr<DecisionSession> active_session;
    int64_t next_session_id = 1;
};

}  // namespace game
