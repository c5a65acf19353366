// Whether a walker's patrol goes round on its own. A patrol is a clock: the walker turns after a
// fixed count of steps whatever happens, so once a whole round (both legs) has gone with every step
// exactly as long as its speed makes it and at one height, nothing in its way was met, and every
// later round goes over the same ground the same way. Such a walk can go on as numbers while its
// body sleeps far from the screen, and the walker woken at the place the numbers give is where
// its body would have walked to. A wall, an edge, a crate, a lift or the hero makes a step go
// otherwise and the count starts again: that walker keeps its body, and the physics decides.
#pragma once

#include "host/core/Math.h"

namespace enemies {

class FreeWalk {
  public:
    /// How far a step may end from where a free walk puts it and still count as free: float noise,
    /// or a wall just touched at a turn. Anything the walker really met moves it far more.
    static constexpr float kHair = 1e-4f;

    /// The step about to run should end at `next`.
    void Expect(host::Vec2 next) {
        expected_ = next;
        expecting_ = true;
    }
    /// Where the last step ended. A step that missed what was expected, or one in which the walker
    /// did not walk (nothing expected), starts the count again.
    void Observe(host::Vec2 at);
    /// Steps in a row that went as a free walk.
    int Steps() const { return steps_; }
    /// Counts again from this step on.
    void Restart() { steps_ = 0; }
    /// The ground those steps went over, from the left end to the right one: once they make a
    /// round, all the ground the walk will ever go over.
    float Left() const { return left_; }
    float Right() const { return right_; }
    /// Steps of a whole round of a patrol that turns each time it has counted `maxDistance` in
    /// steps of |2 dt speed| (EnemyManager::Patrol), with room for the count's rounding: a walk free
    /// that long has been over all its ground. Never reached for a walker that does not walk.
    static int RoundSteps(float speed, float maxDistance, float dt);

  private:
    host::Vec2 expected_;
    bool expecting_ = false;
    int steps_ = 0;
    float left_ = 0.0f;
    float right_ = 0.0f;
};

}  // namespace enemies
