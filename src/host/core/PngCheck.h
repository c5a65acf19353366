// Whether a PNG file is whole, without decoding it: a run that never draws (headless, no
// screenshot) has no use for the pixels, only for knowing that a picture is damaged. The
// signature, every chunk's length and checksum, a header first, image data, and the end chunk
// last are checked: a cut, overwritten or bit-flipped file fails, as it would fail to decode.
#pragma once

#include <string>
#include <string_view>

namespace host {

/// True when `bytes` hold one whole PNG; otherwise false with `error` saying what is wrong.
bool PngIntact(std::string_view bytes, std::string& error);

/// Width and height from the header chunk at the start of `bytes` (its first 24 bytes are
/// enough); false when they are not a PNG's or the size is not positive.
bool PngSize(std::string_view bytes, int& w, int& h);

}  // namespace host
