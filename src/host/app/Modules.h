// How the optional host modules (physics, presentation) plug into the
// application without the loop knowing their types: each module registers a
// factory from a static initialiser in its own source file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/scene/World.h"

namespace host {

struct RunOptions;

/// The window (or the off-screen target in headless runs), input devices and audio.
class PresentationModule : public Presenter {
  public:
    /// Reads this frame's device events into Input and the interface; false when the player closed the window.
    virtual bool PumpEvents() = 0;
    /// Seconds of real time this frame stands for (headless: exactly one frame length).
    virtual double FrameDelta() = 0;
    /// After the frame: screenshots, presenting to the display.
    virtual void EndFrame(uint64_t frameIndex) = 0;
    /// At the end of the run: the last screenshot; what went wrong with any, empty when nothing did.
    virtual std::string Finish() = 0;
};

class Modules {
  public:
    using PhysicsFactory = std::unique_ptr<PhysicsSystem> (*)(World& world, const RunOptions& options);
    using PresentationFactory = std::unique_ptr<PresentationModule> (*)(World& world, const RunOptions& options);

    static PhysicsFactory& Physics();
    static PresentationFactory& Presentation();
};

}  // namespace host
