// The first window's size: the game's preferred shape, shrunk to what the screen can show.
#pragma once

#include <algorithm>

namespace host {

/// Shrinks `w` x `h` (pixels), keeping its shape, until it fits `usableW` x `usableH`; never grows it.
inline void FitInside(int usableW, int usableH, int& w, int& h) {
    if (usableW <= 0 || usableH <= 0 || w <= 0 || h <= 0) return;
    double k = std::min({1.0, static_cast<double>(usableW) / w, static_cast<double>(usableH) / h});
    w = std::max(1, static_cast<int>(w * k));
    h = std::max(1, static_cast<int>(h * k));
}

}  // namespace host
