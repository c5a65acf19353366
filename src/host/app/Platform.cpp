// The platform bridge on SDL.
#include "host/app/Platform.h"

#include <SDL.h>

#include "host/core/Log.h"

namespace host {

namespace {
// Passes addresses and shared text to SDL and remembers the latest of each. The request is stored
// before any check, so LastOpened and LastShared report it even when the call returns false.
// Without SDL's video subsystem nothing is opened or copied.
std::string lastOpened;
std::string lastShared;

bool HasWindowSystem() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
}  // namespace

bool Platform::OpenUrl(const std::string& url) {
    lastOpened = url;
    // An address from data must not become a file or a program to launch.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::Write("not opening \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    if (!HasWindowSystem()) return false;
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Write("cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

bool Platform::Share(const std::string& text) {
    lastShared = text;
    if (!HasWindowSystem()) return false;
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Write(std::string("cannot copy to the clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

const std::string& Platform::LastOpened() {
    return lastOpened;
}

const std::string& Platform::LastShared() {
    return lastShared;
}

// Clears both remembered requests, so that a later look sees only what was asked since.
void Platform::Forget() {
    lastOpened.clear();
    lastShared.clear();
}

}  // namespace host
