// Frame pacing for the debug overlay: intervals between frames and what each frame spent on
// logic, physics and drawing, over the last stretch of frames, without touching the heap.
#pragma once

#include <array>
#include <cstddef>

namespace host {

class FramePacing {
  public:
    /// Frames a summary covers.
    static constexpr size_t kFrames = 600;

    struct Summary {
        size_t frames = 0;
        double medianInterval = 0.0;  ///< seconds
        double p99Interval = 0.0;     ///< seconds; 99 % of the intervals are at most this long
        double meanInterval = 0.0;    ///< seconds; its inverse is the frame rate
        double logic = 0.0;           ///< mean seconds per frame
        double physics = 0.0;
        double draw = 0.0;
    };

    /// One frame: seconds since the frame before, and its seconds of each kind of work.
    void Add(double interval, double logic, double physics, double draw);
    /// The frames held so far (at most kFrames).
    size_t Count() const { return count_; }
    /// Frames added since the start, for callers that report every kFrames frames.
    size_t Total() const { return total_; }
    Summary Summarise();

  private:
    std::array<double, kFrames> intervals_{};
    std::array<double, kFrames> logic_{};
    std::array<double, kFrames> physics_{};
    std::array<double, kFrames> draw_{};
    std::array<double, kFrames> scratch_{};
    size_t next_ = 0;
    size_t count_ = 0;
    size_t total_ = 0;
};

}  // namespace host
