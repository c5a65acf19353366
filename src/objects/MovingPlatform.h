// A platform that travels a closed loop through its own child points at a fixed loop time,
// pausing at every point. It stands still while the player is dying or reviving. Far from the
// screen (foundation/FarRest) its loop goes on as numbers while its body sleeps, and it takes the
// place the loop has reached when it wakes, a view before the screen's edge.
#pragma once

#include <vector>

#include "foundation/FarRest.h"
#include "foundation/RestingLook.h"
#include "host/core/Math.h"
#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"

namespace objects {

class MovingPlatform final : public host::Component {
  public:
    /// Seconds for one whole loop, pauses excluded.
    float totalTime = 6.0f;
    /// Seconds of pause at every point.
    float sleepTime = 2.0f;
    /// World positions of the loop points, taken once at start.
    std::vector<host::Vec3> movePoints;
    /// Seconds of each leg; entry k runs from point k to point k + 1, the last one back to point 0.
    std::vector<float> times;
    /// The point the platform last left or reached.
    int currentIndex = 0;
    /// Level time at which the current leg started, seconds.
    float currentTime = 0.0f;
    /// Seconds of pause still to wait.
    float currentSleepTime = 0.0f;
    /// Only the count is used: the loop runs through that many of the platform's first children.
    std::vector<host::Ref<host::GameObject>> theTransforms;

    static void Describe(host::Describer<MovingPlatform>& d);

    void OnStart() override;
    void OnPhysicsStep() override;

    /// Takes the loop points from the children and shares the loop time out by leg length.
    void Init();
    /// A loop needs two points and a time to share out: anything less is refused at load.
    void CheckData(host::DataCheck& check) const;

  private:
    /// This step's share of the loop; true when it gave a new place.
    bool Travel();

    /// Where the loop has brought the platform, written to it while it is awake.
    host::Vec3 place_;
    foundation::FarRest farRest_;
    foundation::RestingLook look_;
};

}  // namespace objects
