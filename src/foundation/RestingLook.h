// An animator stopped while its thing rests far from the screen, and taken on when it wakes to the
// picture it would show had it played all along: a walker wakes in the step its walk has come to,
// a coin at the turn its spin has reached. Switched on again an animator starts its first state
// over, so only a loop of that first state is taken on, and only one that calls nothing in the game;
// anything else (a shot under way) starts over.
#pragma once

namespace host {
class Animator;
}

namespace foundation {

class RestingLook {
  public:
    void Stop(host::Animator* look);
    void Start(host::Animator* look);
    /// Stop when its thing falls asleep, Start when it wakes.
    void Follow(host::Animator* look, bool resting) { resting ? Stop(look) : Start(look); }

  private:
    /// Game time at which the loop it played when it stopped began; negative: none to take on.
    float began_ = -1.0f;
};

}  // namespace foundation
