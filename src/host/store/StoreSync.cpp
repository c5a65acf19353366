// The desktop's store: the file on disk is the save.
#ifndef __EMSCRIPTEN__

#include "host/store/StoreSync.h"

namespace host::StoreSync {

std::string Unavailable(const std::string&) {
    return {};
}

void Committed(const std::string&) {}

// The log line the store writes is what a desktop shows.
void FellBack(const std::string&) {}

}  // namespace host::StoreSync

#endif  // __EMSCRIPTEN__
