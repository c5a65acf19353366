// The browser's store: the file lives under /save, which the page mounts on IndexedDB
// (emscripten's IDBFS) and reads in before the game starts. A committed write asks the page
// to copy the folder back out; the page folds writes that come while a copy is under way
// into one more copy after it, so the newest values always arrive.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cstdlib>

#include "host/store/StoreSync.h"

namespace host::StoreSync {

namespace {

constexpr const char* kKeptFolder = "/save/";

bool Kept(const std::string& path) {
    return path.rfind(kKeptFolder, 0) == 0;
}

// clang-format off
EM_JS(char*, rivet_store_problem, (), {
    var page = window.rivetPage;
    return page && page.storeProblem ? allocateUTF8(String(page.storeProblem)) : 0;
});

EM_JS(void, rivet_store_sync, (), {
    if (window.rivetPage) window.rivetPage.syncStore();
});

EM_JS(void, rivet_store_note, (const char* text), {
    if (window.rivetPage) window.rivetPage.showStoreNote(UTF8ToString(text));
});
// clang-format on

}  // namespace

std::string Unavailable(const std::string& path) {
    if (!Kept(path)) return {};
    char* problem = rivet_store_problem();
    if (!problem) return {};
    std::string out = problem;
    std::free(problem);
    return out;
}

void Committed(const std::string& path) {
    if (Kept(path)) rivet_store_sync();
}

void FellBack(const std::string& reason) {
    rivet_store_note(reason.c_str());
}

}  // namespace host::StoreSync

#endif  // __EMSCRIPTEN__
