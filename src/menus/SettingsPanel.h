// The settings panel of the main menu and the pause panel: music and effect volumes, full
// screen, the camera-shake and flash switches, and the key and pad bindings with their defaults.
// Everything is stored the moment it changes.
#pragma once

#include <vector>

#include "host/core/Input.h"
#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"

namespace host {
class UiImage;
class UiText;
}  // namespace host

namespace menus {

class SettingsPanel final : public host::Component {
  public:
    /// Volume texts ("70%") and bars. Scene data.
    host::Ref<host::UiText> textMusic;
    host::Ref<host::UiImage> barMusic;
    host::Ref<host::UiText> textEffects;
    host::Ref<host::UiImage> barEffects;
    /// "ON" / "OFF". Scene data.
    host::Ref<host::UiText> textFullscreen;
    host::Ref<host::UiText> textShake;
    host::Ref<host::UiText> textFlashes;
    /// One per action (LEFT, RIGHT, JUMP, SHOOT, PAUSE): the bound key and pad button. Scene data.
    std::vector<host::Ref<host::UiText>> textKeys;
    std::vector<host::Ref<host::UiText>> textPads;
    /// What the panel is waiting for ("PRESS A KEY FOR JUMP"). Scene data.
    host::Ref<host::UiText> textHint;
    /// Volume change per press.
    float volumeStep = 0.1f;
    /// Seconds a rebinding waits for its key before giving up.
    float waitSeconds = 6.0f;

    static void Describe(host::Describer<SettingsPanel>& d);

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    void Open();
    void Close();
    void MusicDown();
    void MusicUp();
    void EffectsDown();
    void EffectsUp();
    void ToggleFullscreen();
    void ToggleShake();
    void ToggleFlashes();
    /// Waits for the next key to bind to the action with this number (0 LEFT … 5 AUTO).
    void RebindKey(int action);
    void RebindPad(int action);
    void RestoreDefaults();

    bool Waiting() const { return waiting_; }

  private:
    void Refresh();
    void StartWaiting(int action, host::Device device);
    void StopWaiting();

    bool waiting_ = false;
    host::Action waitAction_ = host::Action::Jump;
    host::Device waitDevice_ = host::Device::Keyboard;
    uint64_t waitFrame_ = 0;  ///< the input frame of the press that started the wait
    double waitUntil_ = 0.0;
};

}  // namespace menus
