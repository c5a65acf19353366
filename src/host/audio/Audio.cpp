// SDL_mixer voices and music, with the silent backend that only records.
#include "host/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <deque>
#include <string>

#include "host/core/Log.h"
#include "host/core/SharedLibrary.h"
#include "host/scene/Assets.h"
#include "host/scene/World.h"

namespace host {

namespace {

// The mixer's calls this backend makes. Only a run that opens a sound device loads the mixer (and
// the decoders and sound servers it pulls in); a silent run never calls it. The browser links it.
// clang-format off
#define RIVET_MIXER_CALLS(X)                                                          \
    X(Mix_OpenAudio) X(Mix_AllocateChannels) X(Mix_CloseAudio)                        \
    X(Mix_LoadWAV) X(Mix_FreeChunk) X(Mix_PlayChannelTimed) X(Mix_Volume)             \
    X(Mix_HaltChannel) X(Mix_Playing) X(Mix_GetChunk)                                 \
    X(Mix_LoadMUS) X(Mix_FreeMusic) X(Mix_PlayMusic) X(Mix_VolumeMusic) X(Mix_HaltMusic)
// clang-format on

struct Mixer {
#define RIVET_MIXER_FIELD(name) decltype(&::name) name = nullptr;
    RIVET_MIXER_CALLS(RIVET_MIXER_FIELD)
#undef RIVET_MIXER_FIELD
};

/// The mixer's calls, or nullptr with `error` set when it cannot be loaded.
const Mixer* LoadMixer(std::string& error) {
    static Mixer mixer;
    static bool loaded = false;
    if (loaded) return &mixer;
#ifdef __EMSCRIPTEN__
    (void)error;
#define RIVET_MIXER_LINKED(name) mixer.name = &::name;
    RIVET_MIXER_CALLS(RIVET_MIXER_LINKED)
#undef RIVET_MIXER_LINKED
#else
    void* library = SharedLibrary::Open("libSDL2_mixer-2.0.so.0", error);
    if (!library) return nullptr;
    Mixer found;
#define RIVET_MIXER_FOUND(name) \
    if (!SharedLibrary::Find(library, #name, found.name, error)) return nullptr;
    RIVET_MIXER_CALLS(RIVET_MIXER_FOUND)
#undef RIVET_MIXER_FOUND
    mixer = found;
#endif
    loaded = true;
    return &mixer;
}
#undef RIVET_MIXER_CALLS

/// The mixer once loaded; called only while the device is open.
const Mixer* mix = nullptr;

// Plays effects on a fixed set of mixer voices and music on one stream, and records each play
// request that names a clip. Requests are recorded before the check for an open device, so the
// history is the same with or without sound. Base volumes are kept apart from channel volumes and
// ducking, so a change to one can be mixed again without losing the others. Decoded samples are
// cached per opening of the device: Close frees them, and the next Open starts a new count that
// makes Chunk load them again.
constexpr int kVoices = 32;
constexpr size_t kHistoryCapacity = 4096;

bool open = false;
float channelVolume[2] = {1.0f, 1.0f};
float musicDuck = 1.0f;
float musicBase = 1.0f;         ///< the music player's own volume
float voiceBase[kVoices] = {};  ///< each voice's own volume, to mix again when the channel changes
uint32_t openCount = 0;         ///< which opening of the device loaded a chunk
// The piece last asked for, set even when the device is closed or the file does not load;
// musicStream tells whether there is a stream to play.
const SoundAsset* music = nullptr;
Mix_Music* musicStream = nullptr;

// Assets point at these entries, which are never freed: the asset cache may be cleared
// while the device is open, and a later opening must not use an earlier one's samples.
struct ChunkEntry {
    Mix_Chunk* chunk = nullptr;
    uint32_t opening = 0;
};
// A deque, because assets hold pointers to its elements and emplace_back on a deque never moves
// the existing ones, as a growing vector would.
std::deque<ChunkEntry>& ChunkEntries() {
    static std::deque<ChunkEntry> entries;
    return entries;
}

std::vector<Audio::Played>& HistoryStore() {
    static std::vector<Audio::Played> history = [] {
        std::vector<Audio::Played> h;
        h.reserve(kHistoryCapacity);
        return h;
    }();
    return history;
}

// Needs a non-null clip. The name is copied into the entry, cut to fit with its terminator, so
// CountPlayed can compare it without touching the asset.
void Record(const SoundAsset* clip, float volume, bool isMusic) {
    auto& h = HistoryStore();
    // Dropping the older half keeps the record bounded without ever reallocating.
    if (h.size() == kHistoryCapacity) h.erase(h.begin(), h.begin() + kHistoryCapacity / 2);
    World* w = World::CurrentOrNull();
    Audio::Played& p = h.emplace_back();
    p.clip = clip;
    p.volume = volume;
    p.frame = w ? w->FrameCount() : 0;
    p.music = isMusic;
    size_t n = std::min(clip->name.size(), sizeof p.name - 1);
    std::copy_n(clip->name.data(), n, p.name);
    p.name[n] = '\0';
}

int MixVolume(float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

// Index 1 of channelVolume is the effects channel and index 0 the music, matching
// SetChannelVolume.
float Effects(float v) {
    return std::clamp(v, 0.0f, 1.0f) * channelVolume[1];
}

// The three factors multiply: a base of 0.8 with the channel at 0.5 and a duck of 0.5 mixes at
// 0.2.
float MusicMix() {
    return std::clamp(musicBase, 0.0f, 1.0f) * channelVolume[0] * musicDuck;
}

void StartVoice(int voice, float base) {
    if (voice < 0 || voice >= kVoices) return;
    voiceBase[voice] = base;
    mix->Mix_Volume(voice, MixVolume(Effects(base)));
}

Mix_Chunk* Chunk(const SoundAsset* clip) {
    auto* entry = static_cast<ChunkEntry*>(clip->chunk);
    if (entry && entry->opening == openCount) return entry->chunk;
    if (!entry) {
        entry = &ChunkEntries().emplace_back();
        clip->chunk = entry;
    }
    entry->opening = openCount;
    // A clip that did not decode was reported when its scene named it: silence.
    entry->chunk = clip->broken ? nullptr : mix->Mix_LoadWAV(clip->file.c_str());
    if (clip->broken) return nullptr;
    if (!entry->chunk) Log::Write("cannot load sound " + clip->file + ": " + SDL_GetError());
    return entry->chunk;
}
}  // namespace

bool Audio::Open() {
    if (open) return true;
    std::string why;
    mix = LoadMixer(why);
    if (!mix) {
        Log::Write("no sound library, playing silently: " + why);
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Write(std::string("no sound device, playing silently: ") + SDL_GetError());
        return false;
    }
    if (mix->Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Write(std::string("no sound device, playing silently: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mix->Mix_AllocateChannels(kVoices);
    ++openCount;
    open = true;
    return true;
}

void Audio::Close() {
    if (!open) return;
    mix->Mix_HaltChannel(-1);
    mix->Mix_HaltMusic();
    if (musicStream) mix->Mix_FreeMusic(musicStream);
    musicStream = nullptr;
    music = nullptr;
    for (ChunkEntry& e : ChunkEntries()) {
        if (e.opening == openCount && e.chunk) mix->Mix_FreeChunk(e.chunk);
        e.chunk = nullptr;
    }
    mix->Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open = false;
}

int Audio::PlayOneShot(const SoundAsset* clip, float volume) {
    if (!clip) return -1;
    Record(clip, Effects(volume), false);
    if (!open) return -1;
    Mix_Chunk* c = Chunk(clip);
    if (!c) return -1;
    int voice = mix->Mix_PlayChannelTimed(-1, c, 0, -1);
    StartVoice(voice, volume);
    return voice;
}

int Audio::PlayVoice(const SoundAsset* clip, float volume, bool loop) {
    if (!clip) return -1;
    Record(clip, Effects(volume), loop);
    if (!open) return -1;
    Mix_Chunk* c = Chunk(clip);
    if (!c) return -1;
    int voice = mix->Mix_PlayChannelTimed(-1, c, loop ? -1 : 0, -1);
    StartVoice(voice, volume);
    return voice;
}

void Audio::SetVoiceVolume(int voice, float volume) {
    if (open && voice >= 0) StartVoice(voice, volume);
}

void Audio::StopVoice(int voice) {
    if (open && voice >= 0) mix->Mix_HaltChannel(voice);
}

bool Audio::VoicePlaying(int voice, const SoundAsset* clip) {
    // A voice is reused once its sound ends: it is ours only while it still plays our clip.
    return open && voice >= 0 && mix->Mix_Playing(voice) != 0 && clip && mix->Mix_GetChunk(voice) == Chunk(clip);
}

void Audio::PlayMusic(const SoundAsset* clip, float volume, bool loop) {
    if (!clip) return;
    musicBase = volume;
    Record(clip, MusicMix(), true);
    music = clip;
    if (!open) return;
    if (musicStream) {
        mix->Mix_HaltMusic();
        mix->Mix_FreeMusic(musicStream);
    }
    musicStream = clip->broken ? nullptr : mix->Mix_LoadMUS(clip->file.c_str());
    if (clip->broken) return;
    if (!musicStream) {
        Log::Write("cannot load music " + clip->file + ": " + SDL_GetError());
        return;
    }
    mix->Mix_VolumeMusic(MixVolume(MusicMix()));
    mix->Mix_PlayMusic(musicStream, loop ? -1 : 1);
}

void Audio::SetMusicVolume(float volume) {
    musicBase = volume;
    if (open) mix->Mix_VolumeMusic(MixVolume(MusicMix()));
}

void Audio::SetChannelVolume(Channel channel, float volume) {
    int i = channel == Channel::Music ? 0 : 1;
    channelVolume[i] = std::clamp(volume, 0.0f, 1.0f);
    if (!open) return;
    if (channel == Channel::Music) {
        mix->Mix_VolumeMusic(MixVolume(MusicMix()));
    } else {
        for (int v = 0; v < kVoices; ++v) mix->Mix_Volume(v, MixVolume(Effects(voiceBase[v])));
    }
}

float Audio::ChannelVolume(Channel channel) {
    return channelVolume[channel == Channel::Music ? 0 : 1];
}

void Audio::SetMusicDuck(float factor) {
    factor = std::clamp(factor, 0.0f, 1.0f);
    if (factor == musicDuck) return;
    musicDuck = factor;
    if (open) mix->Mix_VolumeMusic(MixVolume(MusicMix()));
}

// The volume the current music is mixed at, before rounding to mixer steps; 0 when no music is
// set. It does not depend on an open device.
float Audio::MusicMixVolume() {
    return music ? MusicMix() : 0.0f;
}

void Audio::StopMusic() {
    music = nullptr;
    if (open) mix->Mix_HaltMusic();
}

const SoundAsset* Audio::CurrentMusic() {
    return music;
}

const std::vector<Audio::Played>& Audio::History() {
    return HistoryStore();
}

void Audio::ClearHistory() {
    HistoryStore().clear();
}

// Counts only what the history still holds: plays dropped when it filled up or removed by
// ClearHistory are not included.
int Audio::CountPlayed(std::string_view clipName) {
    int n = 0;
    for (const auto& p : HistoryStore()) n += p.Name() == clipName ? 1 : 0;
    return n;
}

}  // namespace host
