// How the optional host modules (physics, presentation, the autoplay driver) plug into the
// application without the loop knowing their types: each module fills in its
// factory from a registration in its own source file (host/core/Registration.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/core/Registration.h"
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
    /// Whether the player asked this frame for the running scene to be read again (F5).
    virtual bool ReloadAsked() const { return false; }
    /// A message over the game until replaced ("" takes it away): what a live reload refused.
    virtual void ShowNotice(const std::string& text) { (void)text; }
};

/// Gives input as a player would (the game's autoplay bot): asked once per frame after the
/// devices and the input script have spoken, before the frame runs, it may only set keys and
/// press buttons, so whatever it does is recorded and replayed like a player's input.
class InputDriver {
  public:
    virtual ~InputDriver() = default;
    virtual void Drive(World& world, uint64_t frameIndex) = 0;
    /// True once the driver has played its run to its end (or given up): the runner stops there
    /// unless a frame count was asked for.
    virtual bool Finished() const = 0;
};

class Modules {
  public:
    using PhysicsFactory = std::unique_ptr<PhysicsSystem> (*)(World& world, const RunOptions& options);
    using PresentationFactory = std::unique_ptr<PresentationModule> (*)(World& world, const RunOptions& options);
    using InputDriverFactory = std::unique_ptr<InputDriver> (*)(const RunOptions& options);

    static PhysicsFactory& Physics();
    static PresentationFactory& Presentation();
    /// Made for every run, so the game can start it later (attract mode) even without `--autoplay`.
    static InputDriverFactory& Autoplay();
};

}  // namespace host
