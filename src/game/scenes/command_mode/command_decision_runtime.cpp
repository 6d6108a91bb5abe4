/*
 * Routes each decision request to the CommandMode method that serves its kind, through a table of
 * small adapters that unpack the fields that method takes. Separately, it owns the single open
 * decision session: open_session creates or reconfigures it, and close_session marks its end and
 * lets go of it. The two halves do not call each other here; a started flow has to ask for its
 * session itself. The running id moves on when a new session object is made, not when an open one
 * is configured again.
 */
#include "game/scenes/command_mode/command_decision_runtime.h"

#include <functional>
#include <map>

#include "game/scenes/command_mode/command_mode.h"
#include "game/systems/command/decision_request.h"
#include "game/systems/command/decision_session.h"

namespace game {

namespace {

using Entry = std::function<bool(CommandMode&, const DecisionRequest&)>;

// Where each kind of request goes. A restart taker's menu is the attack menu titled for the
// restart, so both kinds reach the same entry point.
const std::map<std::string, Entry>& entry_points() {
    // Built on the first call and kept for the rest of the run. A new kind of request needs a row
    // here, or start_request answers false for it.
    static const std::map<std::string, Entry> entries = {
        {DecisionRequest::KIND_ATTACK,
         [](CommandMode& mode, const DecisionRequest& request) {
             return mode.request_attack_decision(request.actor.get());
         }},
        {DecisionRequest::KIND_RESTART,
         [](CommandMode& mode, const DecisionRequest& request) {
             return mode.request_attack_decision(request.actor.get());
         }},
        {DecisionRequest::KIND_CONTACT_DUEL,
         [](CommandMode& mode, const DecisionRequest& request) {
             return mode.start_contact_duel(request.attacker.get(), request.defenders);
         }},
        {DecisionRequest::KIND_KEEPER_SAVE,
         [](CommandMode& mode, const DecisionRequest& request) {
             return mode.start_keeper_duel(request.attacker.get(), request.source_command,
                                           request.keeper.get(), request.ball.get());
         }},
        {DecisionRequest::KIND_AERIAL_DUEL,
         [](CommandMode& mode, const DecisionRequest& request) {
             // The moving state of a human asks with himself as actor and names no attacker.
             Player* attacker =
                 request.attacker.get() != nullptr ? request.attacker.get() : request.actor.get();
             return mode.start_aerial_duel(attacker, request.ball.get(), request.defenders);
         }},
        {DecisionRequest::KIND_ROUTE_CUT,
         [](CommandMode& mode, const DecisionRequest& request) {
             return mode.start_route_cut(request.actor.get(), request.ball.get());
         }},
        {DecisionRequest::KIND_SHOT_BLOCK,
         [](CommandMode& mode, const DecisionRequest& request) {
             // start_shot_block refuses a null attacker, command or ball, so a request lacking one
             // of them comes back as false. The same holds for the wall entry below.
             return mode.start_shot_block(request.attacker.get(), request.source_command,
                                          request.defenders, request.ball.get());
         }},
        {DecisionRequest::KIND_FREE_KICK_WALL,
         [](CommandMode& mode, const DecisionRequest& request) {
             return mode.start_free_kick_wall_block(request.attacker.get(), request.source_command,
                                                    request.defenders, request.ball.get());
         }},
    };
    return entries;
}

}  // namespace

bool CommandDecisionRuntime::start_request(CommandMode* manager,
                                           const std::shared_ptr<DecisionRequest>& request) {
    if (manager == nullptr || !request) return false;
    const auto& entries = entry_points();
    const auto entry = entries.find(request->kind);
    if (entry == entries.end()) return false;
    // The result is the entry point's own, so false can also mean that the kind is known but the
    // flow refused to start.
    return entry->second(*manager, *request);
}

std::shared_ptr<DecisionSession> CommandDecisionRuntime::open_session(
    const std::string& kind, const std::string& phase, const std::string& prompt, Player* actor,
    const engine::Array& commands, ControlScheme control_scheme, bool can_cancel, bool use_timeout,
    const engine::Dictionary& context) {
    // A completed session that nobody closed is replaced by a new object, so whoever still holds
    // the old one keeps its outcome.
    if (!active_session || active_session->is_complete) {
        active_session = std::make_shared<DecisionSession>();
        active_session->configure(next_session_id, kind, phase, actor, prompt, commands,
                                  control_scheme, can_cancel, use_timeout);
        // Starting from 1, the first session gets id 1 and the counter goes to 2. Opening again
        // while that session is incomplete keeps id 1 and leaves the counter at 2; after a close
        // the next one gets id 2.
        ++next_session_id;
    } else {
        // The same object is changed in place, so everyone holding a pointer to it sees the new
        // phase and options.
        active_session->configure(active_session->id, kind, phase, actor, prompt, commands,
                                  control_scheme, can_cancel, use_timeout);
    }
    active_session->set_context(context);
    return active_session;
}

std::shared_ptr<DecisionSession> CommandDecisionRuntime::close_session(bool cancelled) {
    // This copy keeps the session alive past the reset below, so the caller can still read its
    // outcome. With nothing open the result is null.
    std::shared_ptr<DecisionSession> session = active_session;
    if (session) {
        // Cancelling is applied even to a session already complete, whereas completion is marked
        // just once.
        if (cancelled) {
            session->mark_cancelled();
        } else if (!session->is_complete) {
            session->mark_complete();
        }
    }
    active_session.reset();
    return session;
}

bool CommandDecisionRuntime::has_active_session() const {
    return active_session && !active_session->is_complete;
}

std::string CommandDecisionRuntime::get_active_kind(const std::string& default_kind) const {
    // Completion is not looked at here: a finished session still reports its kind until it is
    // closed, although has_active_session already answers false.
    if (active_session && !active_session->kind.empty()) return active_session->kind;
    return default_kind;
}

}  // namespace game
