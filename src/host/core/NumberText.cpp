// The shortest fixed-point text of a float, without std::to_chars: the browser toolchain's
// libc++ has no floating-point to_chars, and the desktop and the browser must show the same text.
#include "host/core/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace host {

std::string_view ShortestFixed(float value, std::span<char> buffer) {
    if (buffer.empty()) return {};
    // printf rounds correctly to a given number of decimals, so the first count whose text
    // reads back as `value` is the shortest one: a nearer text of that length cannot exist.
    // A float needs at most 149 decimals (its smallest subnormal); the buffer runs out first.
    for (int decimals = 0; decimals <= 149; ++decimals) {
        int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, static_cast<double>(value));
        if (length < 0 || static_cast<size_t>(length) >= buffer.size()) return {};
        if (!std::isfinite(value) || std::strtof(buffer.data(), nullptr) == value) {
            return {buffer.data(), static_cast<size_t>(length)};
        }
    }
    return {};
}

}  // namespace host
