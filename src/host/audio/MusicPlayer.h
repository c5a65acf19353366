// The looping music of a scene, streamed rather than held in memory.
#pragma once

#include "host/scene/Component.h"
#include "host/scene/Reflection.h"

namespace host {

struct SoundAsset;

class MusicPlayer final : public Component {
  public:
    const SoundAsset* clip = nullptr;
    /// 0..1.
    float volume = 1.0f;
    bool loop = true;
    bool playOnStart = true;

    static void Describe(Describer<MusicPlayer>& d);

    /// Starts `clip`; the same clip already playing goes on without a restart.
    void Play();
    void Stop();
    void SetVolume(float value);

    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace host
