/*
 * Hashes in two stages: take() reduces the tree to one checkpoint hash, and value() hashes the
 * list of checkpoints. after_frame() and finish() fill that list, so finish() has to run before
 * value() or hex() is read.
 */
#include "match_digest.h"

#include <bit>
#include <cstdio>

#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"

namespace tools {

namespace {

// FNV-1a over 64-bit words: simple, stable across builds and platforms.
constexpr uint64_t FNV_OFFSET = 0xcbf29ce484222325ull;
constexpr uint64_t FNV_PRIME = 0x100000001b3ull;

// Shifting feeds the bytes lowest first, whatever the byte order of the machine.
void mix(uint64_t& h, uint64_t word) {
    for (int i = 0; i < 8; ++i) {
        h ^= (word >> (8 * i)) & 0xffu;
        h *= FNV_PRIME;
    }
}

// Uses the exact bits, so even 0.0 and -0.0 hash differently.
void mix(uint64_t& h, double value) {
    mix(h, std::bit_cast<uint64_t>(value));
}

}  // namespace

MatchDigest::Checkpoint MatchDigest::take(const engine::SceneTree& tree, int64_t frames_run) {
    Checkpoint cp;
    cp.frame = frames_run;
    uint64_t h = FNV_OFFSET;
    for (engine::Node* node : tree.collect_nodes()) {
        if (auto* player = dynamic_cast<game::Player*>(node)) {
            const engine::Vector2 p = player->get_global_position();
            // The tags 1 and 2 keep a player and a ball apart. Node order counts too: the same
            // positions visited in another order give another hash.
            mix(h, uint64_t{1});
            mix(h, p.x);
            mix(h, p.y);
            ++cp.actors;
        } else if (auto* ball = dynamic_cast<game::Ball*>(node)) {
            const engine::Vector2 p = ball->get_global_position();
            mix(h, uint64_t{2});
            mix(h, p.x);
            mix(h, p.y);
            mix(h, ball->height);
            ++cp.actors;
        }
    }
    cp.hash = h;
    return cp;
}

void MatchDigest::after_frame(const engine::SceneTree& tree, int64_t frames_run) {
    // The first test also prevents a modulo by zero.
    if (interval_ > 0 && frames_run % interval_ == 0)
        checkpoints_.push_back(take(tree, frames_run));
}

void MatchDigest::finish(const engine::SceneTree& tree, int64_t frames_run) {
    if (checkpoints_.empty() || checkpoints_.back().frame != frames_run)
        checkpoints_.push_back(take(tree, frames_run));
}

uint64_t MatchDigest::value() const {
    uint64_t h = FNV_OFFSET;
    for (const Checkpoint& cp : checkpoints_) {
        mix(h, static_cast<uint64_t>(cp.frame));
        mix(h, cp.hash);
    }
    return h;
}

std::string MatchDigest::hex() const {
    // Sixteen digits and the terminating null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value()));
    return text;
}

}  // namespace tools
