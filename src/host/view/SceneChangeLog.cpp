// Gaps between shown pictures around a scene change.
#include "host/view/SceneChangeLog.h"

#include <algorithm>
#include <cstdio>

namespace host {

bool SceneChangeLog::Shown(double at, bool firstOfScene, double askedSeconds, std::string_view from,
                           std::string_view to) {
    const double gap = lastAt_ < 0.0 ? -1.0 : at - lastAt_;
    lastAt_ = at;
    const double loading = latest_;
    latest_ = gap;
    if (firstOfScene) {
        // A change asked for while another was still watched: the later one is what shows.
        watching_ = true;
        after_ = 0;
        asked_ = askedSeconds;
        loading_ = std::max(loading, 0.0);
        first_ = std::max(gap, 0.0);
        counted_ = held_;
        longestBefore_ = 0.0;
        stalls_ = 0;
        for (size_t i = 0; i < held_; ++i) {
            longestBefore_ = std::max(longestBefore_, before_[i]);
            stalls_ += before_[i] > kStall ? 1 : 0;
        }
        stalls_ += (loading_ > kStall ? 1 : 0) + (first_ > kStall ? 1 : 0);
        longestAfter_ = 0.0;
        held_ = next_ = 0;
        latest_ = -1.0;  // the first picture's gap is reported as such, not again as one after it
        // Names are kept only at a change, in room reused from the last one.
        from_.assign(from);
        to_.assign(to);
        return false;
    }
    if (loading >= 0.0) {
        before_[next_] = loading;
        next_ = (next_ + 1) % kAround;
        held_ = std::min(held_ + 1, kAround);
    }
    if (!watching_ || gap < 0.0) return false;
    longestAfter_ = std::max(longestAfter_, gap);
    stalls_ += gap > kStall ? 1 : 0;
    if (++after_ < kAround) return false;
    watching_ = false;
    char text[480];
    std::snprintf(text, sizeof text,
                  "scene change \"%.*s\" -> \"%.*s\": first frame %.1f ms after the request; longest frame %.1f ms "
                  "(the loading frame %.1f, the first frame %.1f, %zu before at most %.1f, %zu after at most %.1f); "
                  "%d over %.0f ms",
                  static_cast<int>(from_.size()), from_.data(), static_cast<int>(to_.size()), to_.data(),
                  asked_ * 1000.0, std::max({longestBefore_, loading_, first_, longestAfter_}) * 1000.0,
                  loading_ * 1000.0, first_ * 1000.0, counted_, longestBefore_ * 1000.0, after_, longestAfter_ * 1000.0,
                  stalls_, kStall * 1000.0);
    line_.assign(text);
    return true;
}

}  // namespace host
