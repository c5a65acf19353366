// Rivet Run: the game's executable.
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "host/app/Application.h"
#include "host/app/BrowserMain.h"

namespace {
// Whether the process's last teardown runs: a sanitizer's leak check needs it to tell what was
// lost from what was merely still held.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kTearDownAtExit = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
constexpr bool kTearDownAtExit = true;
#else
constexpr bool kTearDownAtExit = false;
#endif
#else
constexpr bool kTearDownAtExit = false;
#endif

/// Ends the process once the run has finished (its store closed, its files written): the caches
/// of every asset read, the idle helper threads and the libraries' finalisers are the system's to
/// take back, which it does at once, while tearing them down one by one costs every run a few ms.
[[noreturn]] void Leave(int status) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    if (kTearDownAtExit) std::exit(status);
    std::_Exit(status);
}
}  // namespace

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
    // A page has no command line: the options come from its address.
    (void)argc;
    (void)argv;
    host::RunInBrowser();
    return 0;
#endif
    host::RunOptions options;
    std::string error;
    if (!host::ParseOptions(argc, argv, options, error)) {
        if (!error.empty()) std::cerr << "rivetrun: " << error << "\n";
        std::cerr << "usage: rivetrun [--headless] [--scene NAME] [--frames N] [--seed S] [--settings FILE]\n"
                     "                [--input FILE] [--demo] [--autoplay] [--record FILE] [--report]\n"
                     "                [--screenshot FILE] [--screenshot-frame N] [--assets DIR] [--size WxH]\n"
                     "                [--safe-area L,T,R,B] [--fullscreen] [--remote-config URL]\n"
                     "                [--debug-physics] [--debug-overlay] [--lenient-input] [--watch]\n";
        return error.empty() ? 0 : 2;
    }
    Leave(host::Run(options));
}
