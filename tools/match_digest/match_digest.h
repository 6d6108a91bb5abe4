#pragma once
// MatchDigest: a fingerprint of a match as a player would see it, the field position of every
// player and of the ball (its height too) at every checkpoint, hashed bit for bit. The same
// seed and script must give the same checkpoints; a change that only speeds the engine up
// must leave them as they were.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"

namespace tools {

class MatchDigest {
public:
    static constexpr int64_t DEFAULT_INTERVAL = 60;

    struct Checkpoint {
        int64_t frame = 0;  // frames run when it was taken
        int actors = 0;     // players and balls seen
        uint64_t hash = 0;
        bool operator==(const Checkpoint&) const = default;
    };

    explicit MatchDigest(int64_t interval = DEFAULT_INTERVAL) : interval_(interval) {}

    // Call after each frame: takes a checkpoint when `frames_run` is a multiple of the interval.
    void after_frame(const engine::SceneTree& tree, int64_t frames_run);
    // The state after the last frame, when it is not a checkpoint already.
    void finish(const engine::SceneTree& tree, int64_t frames_run);

    const std::vector<Checkpoint>& checkpoints() const { return checkpoints_; }
    // All checkpoints in one number.
    uint64_t value() const;
    // value() as 16 hex digits.
    std::string hex() const;

    // The hash of what the tree shows now (players and balls in tree order).
    static Checkpoint take(const engine::SceneTree& tree, int64_t frames_run);

private:
    int64_t interval_;
    std::vector<Checkpoint> checkpoints_;
};

}  // namespace tools
