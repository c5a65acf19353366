// The settings panel's rows.
#include "menus/SettingsPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/SavedProgress.h"
#include "host/app/InputBindings.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/store/Settings.h"
#include "host/ui/UiImage.h"
#include "host/ui/UiMenu.h"
#include "host/ui/UiText.h"
#include "host/view/Presentation.h"
#include "menus/AudioManager.h"

namespace menus {

namespace {

// Turns presses on the rows into changed settings, then redraws every row by reading the values
// back, so the panel holds no copies of them. Rebinding spans several frames: StartWaiting
// suspends the menus, OnFrame watches for a press, and StopWaiting resumes them, whether the wait
// ended in a binding, a cancel, a timeout or the panel being switched off.
constexpr int kActions = static_cast<int>(host::Action::Count);

// Volumes move in steps; rounding keeps ten presses from drifting off 0 or 1.
float Stepped(float value, float step) {
    // Rounds to a whole number of steps before clamping: with a step of 0.1, 0.83 snaps to 0.8,
    // and 1.1 comes back as 1.
    return std::clamp(std::round(value / step) * step, 0.0f, 1.0f);
}

void ShowVolume(const host::Ref<host::UiText>& text, const host::Ref<host::UiImage>& bar, float v) {
    // Rounds instead of cutting, so a float a hair under 0.7 still reads 70.
    if (text) text->SetNumber(static_cast<int>(std::lround(v * 100.0f)), "");
    if (text) text->text += "%";
    if (bar) bar->fillAmount = v;
}

void ShowSwitch(const host::Ref<host::UiText>& text, bool on) {
    if (text) text->SetText(on ? "ON" : "OFF");
}

// The live presentation decides; without one the stored setting does, and only 1 counts as on.
bool FullscreenOn() {
    if (host::Presentation* p = host::Presentation::Current()) return p->Fullscreen();
    return host::Settings::GetInt(host::Presentation::kFullscreenKey) == 1;
}

}  // namespace

// None of these fields is Required, so the code below tests each text and bar before using it.
void SettingsPanel::Describe(host::Describer<SettingsPanel>& d) {
    d.Field("textMusic", &SettingsPanel::textMusic);
    d.Field("barMusic", &SettingsPanel::barMusic);
    d.Field("textEffects", &SettingsPanel::textEffects);
    d.Field("barEffects", &SettingsPanel::barEffects);
    d.Field("textFullscreen", &SettingsPanel::textFullscreen);
    d.Field("textShake", &SettingsPanel::textShake);
    d.Field("textFlashes", &SettingsPanel::textFlashes);
    d.Field("textKeys", &SettingsPanel::textKeys);
    d.Field("textPads", &SettingsPanel::textPads);
    d.Field("textHint", &SettingsPanel::textHint);
    d.Field("volumeStep", &SettingsPanel::volumeStep);
    d.Field("waitSeconds", &SettingsPanel::waitSeconds);
    d.Operation("Open", &SettingsPanel::Open);
    d.Operation("Close", &SettingsPanel::Close);
    d.Operation("MusicDown", &SettingsPanel::MusicDown);
    d.Operation("MusicUp", &SettingsPanel::MusicUp);
    d.Operation("EffectsDown", &SettingsPanel::EffectsDown);
    d.Operation("EffectsUp", &SettingsPanel::EffectsUp);
    d.Operation("ToggleFullscreen", &SettingsPanel::ToggleFullscreen);
    d.Operation("ToggleShake", &SettingsPanel::ToggleShake);
    d.Operation("ToggleFlashes", &SettingsPanel::ToggleFlashes);
    d.Operation("RebindKey", &SettingsPanel::RebindKey);
    d.Operation("RebindPad", &SettingsPanel::RebindPad);
    d.Operation("RestoreDefaults", &SettingsPanel::RestoreDefaults);
}

// Values may have changed while the panel was off, so it redraws each time it comes on.
void SettingsPanel::OnEnable() {
    Refresh();
}

// A panel hidden in the middle of a wait would otherwise leave the menus suspended.
void SettingsPanel::OnDisable() {
    StopWaiting();
}

void SettingsPanel::Open() {
    gameObject->SetActive(true);
}

void SettingsPanel::Close() {
    gameObject->SetActive(false);
}

void SettingsPanel::Refresh() {
    ShowVolume(textMusic, barMusic, AudioManager::MusicVolume());
    ShowVolume(textEffects, barEffects, AudioManager::EffectVolume());
    ShowSwitch(textFullscreen, FullscreenOn());
    ShowSwitch(textShake, foundation::SavedProgress::CameraShake());
    ShowSwitch(textFlashes, foundation::SavedProgress::Flashes());
    // The action's number is also its index in both lists; a list shorter than the actions just
    // leaves the rest unshown.
    for (int a = 0; a < kActions; ++a) {
        auto action = static_cast<host::Action>(a);
        auto i = static_cast<size_t>(a);
        if (i < textKeys.size() && textKeys[i])
            textKeys[i]->SetText(
                host::Input::CodeName(host::Device::Keyboard, host::Input::Binding(action, host::Device::Keyboard)));
        if (i < textPads.size() && textPads[i])
            textPads[i]->SetText(
                host::Input::CodeName(host::Device::Pad, host::Input::Binding(action, host::Device::Pad)));
    }
    // During a wait the hint holds the prompt, which a redraw must not overwrite.
    if (textHint && !waiting_) textHint->SetText("ARROWS MOVE - ENTER CHANGES - ESC GOES BACK");
}

void SettingsPanel::MusicDown() {
    // With a step of 0.1, 0.7 goes to 0.6; at 0 a further press leaves it at 0.
    AudioManager::ChangeMusicVolume(Stepped(AudioManager::MusicVolume() - volumeStep, volumeStep));
    Refresh();
}

void SettingsPanel::MusicUp() {
    AudioManager::ChangeMusicVolume(Stepped(AudioManager::MusicVolume() + volumeStep, volumeStep));
    Refresh();
}

void SettingsPanel::EffectsDown() {
    AudioManager::ChangeEffectVolume(Stepped(AudioManager::EffectVolume() - volumeStep, volumeStep));
    Refresh();
}

void SettingsPanel::EffectsUp() {
    AudioManager::ChangeEffectVolume(Stepped(AudioManager::EffectVolume() + volumeStep, volumeStep));
    Refresh();
}

void SettingsPanel::ToggleFullscreen() {
    // Read before the store below, because without a presentation FullscreenOn answers from that
    // same setting.
    bool on = !FullscreenOn();
    host::Settings::SetInt(host::Presentation::kFullscreenKey, on ? 1 : 0);
    if (host::Presentation* p = host::Presentation::Current()) p->SetFullscreen(on);
    Refresh();
}

void SettingsPanel::ToggleShake() {
    foundation::SavedProgress::SetCameraShake(!foundation::SavedProgress::CameraShake());
    Refresh();
}

void SettingsPanel::ToggleFlashes() {
    foundation::SavedProgress::SetFlashes(!foundation::SavedProgress::Flashes());
    Refresh();
}

void SettingsPanel::RebindKey(int action) {
    StartWaiting(action, host::Device::Keyboard);
}

void SettingsPanel::RebindPad(int action) {
    StartWaiting(action, host::Device::Pad);
}

void SettingsPanel::StartWaiting(int action, host::Device device) {
    // Numbers outside the actions are ignored before anything changes, so a wait already running
    // goes on.
    if (action < 0 || action >= kActions) return;
    waiting_ = true;
    waitAction_ = static_cast<host::Action>(action);
    waitDevice_ = device;
    // The press that chose the row must not become the new binding.
    waitFrame_ = host::Input::FrameId();
    // Real time keeps the limit running while a paused level stops game time.
    waitUntil_ = host::Time::RealtimeSinceStartup() + waitSeconds;
    // Every key is a candidate, Escape and Enter included: the menus hold still meanwhile.
    host::UiMenu::SetSuspended(true);
    if (textHint) {
        std::string hint = device == host::Device::Keyboard ? "PRESS A KEY FOR " : "PRESS A PAD BUTTON FOR ";
        hint += host::Input::ActionName(waitAction_);
        // The way out named here must match OnFrame, where a press on the other device cancels.
        hint += device == host::Device::Keyboard ? " (A PAD BUTTON CANCELS)" : " (A KEY CANCELS)";
        textHint->SetText(hint);
    }
}

void SettingsPanel::StopWaiting() {
    // Callers need not know whether a wait is on; without one, the menus' suspension is left
    // untouched.
    if (!waiting_) return;
    // Cleared before Refresh, which puts the usual hint back only when no wait is on.
    waiting_ = false;
    host::UiMenu::SetSuspended(false);
    Refresh();
}

void SettingsPanel::RestoreDefaults() {
    // Ends the wait first, so a later press cannot replace a default just restored.
    StopWaiting();
    host::InputBindings::RestoreDefaults();
    // Needed even after StopWaiting, whose own redraw came before the defaults were back.
    Refresh();
}

void SettingsPanel::OnFrame() {
    if (!waiting_) return;
    // A wait begun at 20 s with waitSeconds at 6 ends at 26 s, and the old binding stays.
    if (host::Time::RealtimeSinceStartup() >= waitUntil_) {
        StopWaiting();
        return;
    }
    if (host::Input::FrameId() == waitFrame_) return;
    // The other device gives up the wait: a keyboard player who chose a pad row is not stuck.
    host::Device other = waitDevice_ == host::Device::Keyboard ? host::Device::Pad : host::Device::Keyboard;
    // A negative code means no press, so 0 counts as one.
    if (host::Input::PressedThisFrame(other) >= 0) {
        // Starts a new input frame before the menus resume, so the cancelling press does not also
        // work a row.
        host::Input::BeginFrame();
        StopWaiting();
        return;
    }
    int code = host::Input::PressedThisFrame(waitDevice_);
    if (code < 0) return;
    // Stored before StopWaiting, whose redraw then shows the new binding.
    host::InputBindings::Set(waitAction_, waitDevice_, code);
    // The key that was just bound is down: it must not also act on a menu this frame.
    host::Input::BeginFrame();
    StopWaiting();
}

RIVET_COMPONENT(SettingsPanel)

}  // namespace menus
