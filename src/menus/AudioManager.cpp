// Volumes in the store and the host's channels; clips by name.
#include "menus/AudioManager.h"

#include <algorithm>
#include <cctype>

#include "foundation/SavedProgress.h"
#include "host/app/Report.h"
#include "host/audio/Audio.h"
#include "host/audio/AudioSource.h"
#include "host/audio/MusicPlayer.h"
#include "host/scene/Assets.h"
#include "host/store/Settings.h"

namespace menus {

namespace {

using foundation::SavedProgress;
using host::Audio;

// Keeps the music and effect volumes in step between the manager, the settings store and the
// host's channels, and plays clips by name whatever the case. OnCreate loads the stored volumes;
// OnStart fills the clip table, so Play finds nothing before that. The static calls go through the
// registered instance and turn to the store and the channels when there is none. Names match
// because both the table's keys and the name asked for pass through Lower.
std::string Lower(std::string_view s) {
    std::string out(s);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

float Stored(const char* key) {
    // A missing key counts as full volume, and a stored value out of range is pulled in: 1.7
    // becomes 1, -0.2 becomes 0.
    return std::clamp(host::Settings::GetFloat(key, 1.0f), 0.0f, 1.0f);
}

}  // namespace

void AudioManager::Describe(host::Describer<AudioManager>& d) {
    d.Field("audioClips", &AudioManager::audioClips);
    d.Field("audioSources", &AudioManager::audioSources);
    d.Field("musicSource", &AudioManager::musicSource);
    d.Operation("SetMusicVolume", &AudioManager::SetMusicVolume);
    d.Operation("SetEffectVolume", &AudioManager::SetEffectVolume);
    d.Operation("Play", &AudioManager::Play);
}

void AudioManager::OnCreate() {
    // Read here rather than at start: the menus' own start steps ask for the volumes, and
    // would otherwise show "on" over silent music.
    if (RegisterPersistent()) LoadVolumes();
}

void AudioManager::OnStart() {
    // Play is served by the registered instance, so another copy of the component needs no clip
    // table.
    if (Instance() != this) return;
    dicClips.clear();
    for (const host::SoundAsset* clip : audioClips) {
        // emplace keeps the entry already there: of two clips whose names differ only in case, the
        // earlier one in audioClips wins.
        if (clip) dicClips.emplace(Lower(clip->name), clip);
    }
}

void AudioManager::LoadVolumes() {
    // The store is read at most once per object, so a repeated call cannot replace volumes set
    // since.
    if (loaded_) return;
    loaded_ = true;
    musicVolume = Stored(SavedProgress::kMusicVolume);
    effectVolume = Stored(SavedProgress::kEffectVolume);
    Audio::SetChannelVolume(Audio::Channel::Music, musicVolume);
    Audio::SetChannelVolume(Audio::Channel::Effects, effectVolume);
}

void AudioManager::SetMusicVolume(float value) {
    // Clamping first gives the member, the channel and the store the same value.
    musicVolume = std::clamp(value, 0.0f, 1.0f);
    Audio::SetChannelVolume(Audio::Channel::Music, musicVolume);
    host::Settings::SetFloat(SavedProgress::kMusicVolume, musicVolume);
}

void AudioManager::SetEffectVolume(float value) {
    effectVolume = std::clamp(value, 0.0f, 1.0f);
    Audio::SetChannelVolume(Audio::Channel::Effects, effectVolume);
    host::Settings::SetFloat(SavedProgress::kEffectVolume, effectVolume);
}

void AudioManager::Play(std::string_view name) {
    auto it = dicClips.find(Lower(name));
    if (it == dicClips.end()) return;
    for (const auto& source : audioSources) {
        if (source) source->PlayOneShot(it->second);
    }
}

float AudioManager::MusicVolume() {
    // The fallback clamps as LoadVolumes does, so a given stored value reads the same with or
    // without a manager.
    if (AudioManager* m = Instance()) return m->musicVolume;
    return Stored(SavedProgress::kMusicVolume);
}

float AudioManager::EffectVolume() {
    if (AudioManager* m = Instance()) return m->effectVolume;
    return Stored(SavedProgress::kEffectVolume);
}

void AudioManager::ChangeMusicVolume(float value) {
    if (AudioManager* m = Instance()) return m->SetMusicVolume(value);
    host::Settings::SetFloat(SavedProgress::kMusicVolume, std::clamp(value, 0.0f, 1.0f));
    Audio::SetChannelVolume(Audio::Channel::Music, value);
}

void AudioManager::ChangeEffectVolume(float value) {
    if (AudioManager* m = Instance()) return m->SetEffectVolume(value);
    host::Settings::SetFloat(SavedProgress::kEffectVolume, std::clamp(value, 0.0f, 1.0f));
    Audio::SetChannelVolume(Audio::Channel::Effects, value);
}

RIVET_COMPONENT(AudioManager)

namespace {
// The volumes in the headless report: the stored choice and what the music is mixed at now.
void WriteReport(host::JsonWriter& out) {
    // With no manager the whole "audio" section is left out, rather than reported with defaults.
    if (!AudioManager::Instance()) return;
    out.Key("audio").BeginObject();
    out.Key("musicVolume").Value(AudioManager::MusicVolume());
    out.Key("effectVolume").Value(AudioManager::EffectVolume());
    out.Key("musicMix").Value(Audio::MusicMixVolume());
    out.EndObject();
}
RIVET_REGISTER(AudioManagerReport) {
    host::Report::AddSection(&WriteReport);
}
}  // namespace

}  // namespace menus
