// Where the settings store's file is kept beyond the process. On a desktop the file on disk is
// the save and there is nothing more to do. In a browser the file lives in memory, copied in
// from the browser's storage (IndexedDB) before the game starts: every committed write must be
// copied back out, and a browser that keeps nothing (a private window, no quota) must say so.
#pragma once

#include <string>

namespace host::StoreSync {

/// Why a store at `path` cannot be kept by this platform, empty when it can.
std::string Unavailable(const std::string& path);
/// A write to the store at `path` has committed: hand it to the platform's storage.
void Committed(const std::string& path);
/// The store fell back to memory for `reason`: tell the player where the platform can (the page).
void FellBack(const std::string& reason);

}  // namespace host::StoreSync
