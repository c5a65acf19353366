// Device events to game input.
#include "host/view/DeviceInput.h"

#include <SDL.h>

#include <algorithm>

#include "host/core/AppLifecycle.h"
#include "host/core/Input.h"
#include "host/view/Camera.h"
#include "host/view/InterfaceLayer.h"

namespace host {

namespace {

// Stick positions past this press a direction, and it lets go below the smaller one.
constexpr int kStickPress = 16000;
constexpr int kStickRelease = 8000;

void Pointer(int id, bool down, bool up, float x, float y) {
    if (down) Input::NotePointerDown();
    InterfaceLayer* ui = InterfaceLayer::Installed();
    if (!ui) return;
    if (down) ui->PointerDown(id, x, y);
    if (up) ui->PointerUp(id, x, y);
}

void LeaveGame() {
    // Keys and fingers lifted while away would otherwise stay held.
    Input::ReleaseAll();
    if (InterfaceLayer* ui = InterfaceLayer::Installed()) ui->ReleaseAll();
    AppLifecycle::NotifyBackground();
}

}  // namespace

DeviceInput::Pumped DeviceInput::Pump(SDL_Window* window) {
    Pumped out;
    int winW = 1, winH = 1;
    SDL_GetWindowSize(window, &winW, &winH);
    // Mouse positions come in window points; drawing is in output pixels (high-DPI screens).
    const float kx = static_cast<float>(Screen::Width()) / static_cast<float>(std::max(1, winW));
    const float ky = static_cast<float>(Screen::Height()) / static_cast<float>(std::max(1, winH));
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, kx, ky, out);
    return out;
}

void DeviceInput::Handle(const SDL_Event& e, float kx, float ky, Pumped& out) {
    switch (e.type) {
        case SDL_QUIT:
            out.closed = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            const bool down = e.type == SDL_KEYDOWN;
            if (down && e.key.keysym.sym == SDLK_F1) out.toggleDebugPhysics = !out.toggleDebugPhysics;
            if (down && e.key.keysym.sym == SDLK_F2) out.toggleDebugOverlay = !out.toggleDebugOverlay;
            if (down && e.key.keysym.sym == SDLK_F5 && !e.key.repeat) out.reload = true;
            // The bindings decide what a key does in a level; navigation keys are fixed.
            Input::KeyboardKey(static_cast<int>(e.key.keysym.sym), down);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive on their own as finger events; their mouse echo would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Pointer(-1, e.type == SDL_MOUSEBUTTONDOWN, e.type == SDL_MOUSEBUTTONUP, static_cast<float>(e.button.x) * kx,
                    static_cast<float>(e.button.y) * ky);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
            Pointer(static_cast<int>(e.tfinger.fingerId & 0x3fffffff), e.type == SDL_FINGERDOWN, e.type == SDL_FINGERUP,
                    e.tfinger.x * static_cast<float>(Screen::Width()),
                    e.tfinger.y * static_cast<float>(Screen::Height()));
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Opened pads stay open for the run; SDL closes them at shutdown.
            if (pads_) SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            Input::PadButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) StickX(e.caxis.value);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) StickY(e.caxis.value);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) Trigger(e.caxis.value);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && resized_) resized_();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) LeaveGame();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // A phone call or the home button: the level pauses, which saves the coins.
            LeaveGame();
            break;
        default:
            break;
    }
}

void DeviceInput::StickX(int v) {
    const bool left = stickLeft_ ? v < -kStickRelease : v < -kStickPress;
    const bool right = stickRight_ ? v > kStickRelease : v > kStickPress;
    if (left != stickLeft_) {
        Input::SetKey(Key::Left, left);
        Input::SetNav(Nav::Left, left);
    }
    if (right != stickRight_) {
        Input::SetKey(Key::Right, right);
        Input::SetNav(Nav::Right, right);
    }
    if ((left && !stickLeft_) || (right && !stickRight_)) Input::NoteKind(InputKind::Pad);
    stickLeft_ = left;
    stickRight_ = right;
}

void DeviceInput::StickY(int v) {
    // The stick moves the menu focus up and down (screen y grows downwards).
    const bool up = stickUp_ ? v < -kStickRelease : v < -kStickPress;
    const bool down = stickDown_ ? v > kStickRelease : v > kStickPress;
    if (up != stickUp_) Input::SetNav(Nav::Up, up);
    if (down != stickDown_) Input::SetNav(Nav::Down, down);
    if ((up && !stickUp_) || (down && !stickDown_)) Input::NoteKind(InputKind::Pad);
    stickUp_ = up;
    stickDown_ = down;
}

void DeviceInput::Trigger(int v) {
    const bool held = Input::GetKeyRaw(Key::Space);
    const bool now = held ? v > kStickRelease : v > kStickPress;
    if (now != held) Input::SetKey(Key::Space, now);
    if (now && !held) Input::NoteKind(InputKind::Pad);
}

}  // namespace host
