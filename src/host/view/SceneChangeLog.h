// What a scene change looked like to the player, for the debug overlay's log: the time from the
// request to the new scene's first picture, and the gaps between the pictures shown around it.
// A scene loads at the end of the frame that asked for it, so two gaps carry the change: the one
// that ends with the old scene's last picture (the load) and the one that ends with the new
// scene's first (its pictures made ready for drawing). Heap-free: it watches every frame.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace host {

class SceneChangeLog {
  public:
    /// Frames watched on each side of a change.
    static constexpr size_t kAround = 30;
    /// A gap between two pictures longer than this shows as a stall.
    static constexpr double kStall = 0.050;

    /// One picture shown, `at` seconds on a steady clock. `firstOfScene` marks the first picture
    /// of a scene asked for `askedSeconds` ago; `from` and `to` name the scenes. Returns true when
    /// the change that began kAround frames ago is complete: Line() then describes it.
    bool Shown(double at, bool firstOfScene, double askedSeconds, std::string_view from, std::string_view to);
    /// The description of the last complete change.
    const std::string& Line() const { return line_; }

  private:
    std::array<double, kAround> before_{};  ///< gaps before the latest one, a ring
    size_t next_ = 0;
    size_t held_ = 0;
    double lastAt_ = -1.0;
    double latest_ = -1.0;  ///< the latest gap, not yet in the ring (-1: none)
    // The change being watched.
    bool watching_ = false;
    size_t after_ = 0;
    size_t counted_ = 0;  ///< gaps seen before the change
    double asked_ = 0.0, longestBefore_ = 0.0, loading_ = 0.0, first_ = 0.0, longestAfter_ = 0.0;
    int stalls_ = 0;
    std::string from_, to_, line_;
};

}  // namespace host
