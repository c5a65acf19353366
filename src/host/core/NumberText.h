// Numbers as the player reads them, formatted into a caller's buffer: texts that change every
// physics step (a hit's damage) must not build strings on the heap.
#pragma once

#include <span>
#include <string_view>

namespace host {

/// `value` in fixed notation with the fewest decimals that read back as the same float: 10 is
/// "10", 2.5f is "2.5", 0.1f is "0.1". Empty when the text does not fit in `buffer`.
std::string_view ShortestFixed(float value, std::span<char> buffer);

}  // namespace host
