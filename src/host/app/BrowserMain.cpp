// The run in a browser page. A page may never block: the browser calls us once per display
// refresh (requestAnimationFrame), and each call plays one frame, which measures its own
// length as a window run does (the fixed 60 Hz physics step and the drawing's interpolation
// then behave as on the desktop at 60, 120 or 144 Hz). A headless run plays as many frames
// per call as fit in a slice of time and yields to the page in between, so the page stays
// alive and the console shows what is written.
#ifdef __EMSCRIPTEN__

#include "host/app/BrowserMain.h"

#include <emscripten.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "host/app/AddressOptions.h"
#include "host/app/Application.h"
#include "host/core/AppLifecycle.h"
#include "host/core/Log.h"

namespace host {

namespace {

// Long enough to play many headless frames per call, short enough that the page answers.
constexpr double kHeadlessSliceMs = 12.0;

struct Page {
    RunOptions options;
    std::unique_ptr<Session> session;
    bool headless = false;
    bool shown = false;
    std::string scene;  ///< the scene the page was last told of
};

// The run outlives the call that starts it: the browser's frame loop owns it from then on.
Page* page = nullptr;

// clang-format off
EM_JS(char*, rivet_page_query, (), {
    return allocateUTF8(location.search || "");
});

EM_JS(void, rivet_page_call, (const char* what, int status, const char* text), {
    var page = window.rivetPage;
    var name = UTF8ToString(what);
    if (page && typeof page[name] === "function") page[name](status, text ? UTF8ToString(text) : "");
});

// A hidden tab gets no more frames, and a closed one never will: the level is told at once.
EM_JS(void, rivet_page_watch_hiding, (), {
    document.addEventListener("visibilitychange", function () {
        if (document.visibilityState === "hidden") _rivet_page_hidden();
    });
    window.addEventListener("pagehide", function () { _rivet_page_hidden(); });
});
// clang-format on

void Finish() {
    const int status = page->session->Finish();
    page->session.reset();
    emscripten_cancel_main_loop();
    rivet_page_call("ended", status, nullptr);
}

// The page shows (and its test reads) which scene is on.
void TellScene() {
    if (page->session->SceneName() == page->scene) return;
    page->scene = page->session->SceneName();
    rivet_page_call("sceneStarted", 0, page->scene.c_str());
}

void PlaySlice() {
    if (page->headless) {
        const double until = emscripten_get_now() + kHeadlessSliceMs;
        do {
            if (!page->session->Step()) return Finish();
        } while (emscripten_get_now() < until);
        return;
    }
    if (!page->session->Step()) return Finish();
    TellScene();
    if (!page->shown) {
        page->shown = true;
        rivet_page_call("firstFrame", 0, nullptr);
    }
}

// What escapes a frame stops the run with its reason on the page, never a silent dead canvas.
void Tick() {
    if (!page->session) return;
    try {
        PlaySlice();
    } catch (const std::exception& e) {
        Log::Write(std::string("the game stopped: ") + e.what());
        page->session.reset();
        emscripten_cancel_main_loop();
        rivet_page_call("failed", 70, e.what());
    }
}

}  // namespace

void RunInBrowser() {
    page = new Page();
    std::vector<std::string> words;
    std::string error;
    char* query = rivet_page_query();
    const bool readable = AddressArguments(query ? query : "", words, error);
    std::free(query);
    std::vector<char*> argv;
    static char program[] = "rivetrun";
    argv.push_back(program);
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    if (!readable || !ParseOptions(static_cast<int>(words.size()) + 1, argv.data(), page->options, error)) {
        if (error.empty()) error = "the address asks for the list of options; they are those of the command line";
        std::cerr << "rivetrun: " << error << "\n";
        rivet_page_call("refused", 2, error.c_str());
        return;
    }
    page->headless = page->options.headless;
    page->session = std::make_unique<Session>(page->options);
    if (const int status = page->session->StartStatus(); status != 0) {
        page->session.reset();
        rivet_page_call("ended", status, nullptr);
        return;
    }
    rivet_page_call(page->headless ? "headlessStarted" : "started", 0, nullptr);
    rivet_page_watch_hiding();
    // Not simulating an endless loop: main returns to the page, and the frames come from the
    // browser. A headless run asks to be called again at once, not at the next refresh.
    emscripten_set_main_loop(Tick, 0, 0);
    if (page->headless) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
}

}  // namespace host

extern "C" EMSCRIPTEN_KEEPALIVE void rivet_page_hidden() {
    using host::page;
    // One frame now, as a closing window gets: the level pauses, which saves what the pause
    // saves. A headless run is the page's own test and plays on regardless.
    if (!page || !page->session || page->headless) return;
    host::AppLifecycle::NotifyBackground();
    if (!page->session->Step()) host::Finish();
}

#endif  // __EMSCRIPTEN__
