// Tests draw and play sound without a display or a sound card: SDL's dummy drivers,
// unless whoever runs the tests picked drivers of their own.
#include <cstdlib>

namespace {
const int kDrivers = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return 0;
}();
}  // namespace
