// Frame pacing statistics: a ring of the last frames, summarised by sorting a copy.
#include "host/view/FramePacing.h"

#include <algorithm>
#include <cmath>

namespace host {

void FramePacing::Add(double interval, double logic, double physics, double draw) {
    intervals_[next_] = interval;
    logic_[next_] = logic;
    physics_[next_] = physics;
    draw_[next_] = draw;
    next_ = (next_ + 1) % kFrames;
    count_ = std::min(count_ + 1, kFrames);
    ++total_;
}

FramePacing::Summary FramePacing::Summarise() {
    Summary s;
    s.frames = count_;
    if (count_ == 0) return s;
    auto mean = [&](const std::array<double, kFrames>& a) {
        double sum = 0.0;
        for (size_t i = 0; i < count_; ++i) sum += a[i];
        return sum / static_cast<double>(count_);
    };
    s.logic = mean(logic_);
    s.physics = mean(physics_);
    s.draw = mean(draw_);
    s.meanInterval = mean(intervals_);
    std::copy(intervals_.begin(), intervals_.begin() + static_cast<long>(count_), scratch_.begin());
    auto first = scratch_.begin(), last = scratch_.begin() + static_cast<long>(count_);
    std::sort(first, last);
    s.medianInterval = count_ % 2 ? scratch_[count_ / 2] : 0.5 * (scratch_[count_ / 2 - 1] + scratch_[count_ / 2]);
    // Nearest rank: the smallest interval that at least 99 % of the frames do not exceed.
    size_t rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(count_)));
    s.p99Interval = scratch_[std::max<size_t>(rank, 1) - 1];
    return s;
}

}  // namespace host
