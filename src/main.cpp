// Rivet Run: the game's executable.
#include <iostream>

#include "host/app/Application.h"

int main(int argc, char** argv) {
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
