// A sound player on an object: one clip with a volume, and one-shots that overlap.
#pragma once

#include "host/scene/Component.h"
#include "host/scene/Reflection.h"

namespace host {

struct SoundAsset;

class AudioSource final : public Component {
  public:
    const SoundAsset* clip = nullptr;
    /// 0..1; one-shots are mixed at volume times their own scale.
    float volume = 1.0f;
    bool loop = false;
    /// Starts `clip` when the object starts.
    bool playOnStart = false;
    bool mute = false;

    static void Describe(Describer<AudioSource>& d);

    /// Plays a clip once without interrupting anything this source already plays.
    void PlayOneShot(const SoundAsset* oneShot, float volumeScale = 1.0f);
    /// Starts `clip` (looping when `loop`), replacing this source's previous `clip` playback.
    void Play();
    void Stop();
    bool IsPlaying() const;
    /// Changes the volume, also of the clip playing now.
    void SetVolume(float value);

    void OnStart() override;
    void OnDisable() override;

  private:
    int voice_ = -1;
    const SoundAsset* voiceClip_ = nullptr;  ///< what voice_ was started with
};

}  // namespace host
