#pragma once
// KickoffReadiness: what the reset state asks of the field (the node in the group
// "actors_container"): whether the ball and both squads stand ready for the kick-off.

namespace game {

class KickoffReadiness {
public:
    static constexpr const char* ACTORS_CONTAINER_GROUP = "actors_container";

    virtual ~KickoffReadiness() = default;
    virtual bool is_ready_for_kickoff_reset() const = 0;
};

}  // namespace game
