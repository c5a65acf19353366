// Rivet Run: the game's executable.
#include <iostream>

#include "host/app/Application.h"
#include "host/app/BrowserMain.h"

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
    return host::Run(options);
}
