// Sound sources: the source's own voice and its overlapping one-shots.
#include "host/audio/AudioSource.h"

#include "host/audio/Audio.h"

namespace host {

void AudioSource::Describe(Describer<AudioSource>& d) {
    d.Field("clip", &AudioSource::clip);
    d.Field("volume", &AudioSource::volume);
    d.Field("loop", &AudioSource::loop);
    d.Field("playOnStart", &AudioSource::playOnStart);
    d.Field("mute", &AudioSource::mute);
    d.Operation("Play", &AudioSource::Play);
    d.Operation("Stop", &AudioSource::Stop);
}

void AudioSource::PlayOneShot(const SoundAsset* oneShot, float volumeScale) {
    if (!oneShot || mute) return;
    Audio::PlayOneShot(oneShot, volume * volumeScale);
}

void AudioSource::Play() {
    Stop();
    if (!clip || mute) return;
    voice_ = Audio::PlayVoice(clip, volume, loop);
    voiceClip_ = clip;
}

void AudioSource::Stop() {
    // A voice that has since gone to another sound is not ours to stop.
    if (IsPlaying()) Audio::StopVoice(voice_);
    voice_ = -1;
    voiceClip_ = nullptr;
}

bool AudioSource::IsPlaying() const {
    return Audio::VoicePlaying(voice_, voiceClip_);
}

void AudioSource::SetVolume(float value) {
    volume = value;
    if (IsPlaying()) Audio::SetVoiceVolume(voice_, value);
}

void AudioSource::OnStart() {
    if (playOnStart) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

RIVET_COMPONENT(AudioSource)

}  // namespace host
