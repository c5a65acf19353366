// The game's volumes and its named effect clips, for the whole run: the first scene carries it.
//
// The music and effect volumes live in the settings store and act as the host's channel
// volumes, so every music and effect player of every scene honours them, not only the
// manager's own. They are read when the manager is created, before any menu starts and
// asks for them.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/Singleton.h"
#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"

namespace host {
class AudioSource;
class MusicPlayer;
struct SoundAsset;
}  // namespace host

namespace menus {

class AudioManager final : public foundation::PersistentSingleton<AudioManager> {
  public:
    /// Clips that Play finds by name. Scene data.
    std::vector<const host::SoundAsset*> audioClips;
    /// The effect players Play uses. Scene data.
    std::vector<host::Ref<host::AudioSource>> audioSources;
    /// The menu music. Scene data.
    host::Ref<host::MusicPlayer> musicSource;
    /// Each clip under its lower-case name.
    std::unordered_map<std::string, const host::SoundAsset*> dicClips;
    /// 0..1.
    float musicVolume = 1.0f;
    /// 0..1.
    float effectVolume = 1.0f;

    static void Describe(host::Describer<AudioManager>& d);

    void OnCreate() override;
    void OnStart() override;

    float GetMusicVolume() const { return musicVolume; }
    float GetEffectVolume() const { return effectVolume; }
    void SetMusicVolume(float value);
    void SetEffectVolume(float value);
    /// Plays the clip of that name (any case) once on every effect player.
    void Play(std::string_view name);

    /// The music volume the menus show: the manager's, or the stored one where none runs.
    static float MusicVolume();
    static float EffectVolume();
    /// Sets a volume through the manager, or straight into the store and the host where none runs.
    static void ChangeMusicVolume(float value);
    static void ChangeEffectVolume(float value);

  private:
    void LoadVolumes();
    bool loaded_ = false;
};

}  // namespace menus
