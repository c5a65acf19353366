// Generation-checked handles to scene objects: a handle to a destroyed object
// (or to a slot reused since) is detected instead of dangling.
#pragma once

#include <cstdint>

namespace host {

struct ObjectHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  ///< 0 never names a live object

    /// True while the object exists (until the end of the frame it was destroyed in).
    bool Alive() const;
    bool operator==(const ObjectHandle&) const = default;
};

}  // namespace host
