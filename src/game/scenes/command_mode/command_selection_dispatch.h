#pragma once
// CommandSelectionDispatch: who answers a choice made in a phase of an encounter. Command mode
// asks it, in a fixed order, whether a flow takes the option as its target, whether a command
// first opens its special variants or its target step, and which flow resolves the encounter
// with it. Each encounter flow fills in its own answers when command mode makes it; an answer
// left empty refuses (no variants, no target step, no hand-over).
//
// The phases of the flows never overlap, so at most one flow answers each question.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/resource.h"
#include "engine/core/variant.h"

namespace game {

class CommandMode;
class CommandResource;

class CommandSelectionDispatch : public engine::Resource {
public:
    using CommandPtr = std::shared_ptr<const CommandResource>;
    // True when the flow took the option (and so ends or moves on the decision).
    using OptionHandOver = std::function<bool(CommandMode&, const engine::Variant&)>;
    using CommandTest = std::function<bool(CommandMode&, const CommandPtr&)>;
    using CommandStep = std::function<void(CommandMode&, const CommandPtr&)>;

    // The choices of one flow that has a target step.
    struct FlowChoices {
        std::string name;
        std::vector<std::string> target_phases;
        OptionHandOver on_target_selected;
        CommandTest should_open_variant_choices;
        CommandStep open_variant_choices;
        CommandTest should_open_target_choices;
        CommandStep open_target_choices;

        bool is_target_phase(const std::string& phase) const;
    };

    // One row of the resolution table: the phases of a flow's last choice.
    struct Resolution {
        std::string name;
        std::vector<std::string> phases;
        OptionHandOver resolve;
    };

    CommandSelectionDispatch();

    // The flow whose target step the phase is; asked keeper save, contact duel, attack, aerial
    // duel. Null for none.
    const FlowChoices* find_target_flow(const std::string& phase) const;
    // Opens the variants of the first flow that wants them (keeper save, aerial duel, contact
    // duel, attack); false when none did.
    bool open_variant_choices(CommandMode& mode, const CommandPtr& command) const;
    // The same for a target step, in the same order.
    bool open_target_choices(CommandMode& mode, const CommandPtr& command) const;
    // The row whose phases hold the phase; null for a phase no flow resolves.
    const Resolution* find_resolution(const std::string& phase) const;

    FlowChoices keeper_save;
    FlowChoices contact_duel;
    FlowChoices attack;
    FlowChoices aerial_duel;
    // In the order the phases are asked.
    std::vector<Resolution> resolutions;
};

}  // namespace game
