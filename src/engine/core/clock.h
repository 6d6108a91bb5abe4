#pragma once
// The simulation's two monotonic clocks.
//
// The tick counter runs every frame, also while the scene tree is paused: menu deadlines, the
// menus' own animations, sounds and pauses read it. Play time runs only in the frames in which
// play runs, that is in which the pausable part of the tree is processed: a window that
// measures play (a flight, a run, a lock, an immunity, a recovery) reads it, so a pause of any
// length, however long someone thinks in a menu, takes nothing from it. The scene tree's frame
// advances both (the tick counter at the frame's start, play time before the first pausable
// node runs); tests drive them.

#include <cstdint>

namespace engine {

class Clock {
public:
    static int64_t ticks_msec();
    static int64_t ticks_usec();
    static int64_t play_msec();
    static int64_t play_usec();
    static void advance(double delta_sec);
    static void advance_play(double delta_sec);
    // Tests only: put both clocks at a known tick.
    static void reset(int64_t msec = 0);
    // Tests only: let this much time pass on both clocks, as an unpaused frame would.
    static void skip(int64_t msec);
};

}  // namespace engine
