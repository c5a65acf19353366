// The sound backend: SDL_mixer where a sound device is open, otherwise a silent
// backend. Both record what was asked to play, so tests and headless runs can
// assert on sounds: clip, volume and frame of every one-shot and music start.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace host {

struct SoundAsset;

class Audio {
  public:
    /// One recorded playback.
    struct Played {
        const SoundAsset* clip = nullptr;
        float volume = 1.0f;  ///< 0..1, as mixed
        uint64_t frame = 0;   ///< World frame count when it started
        bool music = false;   ///< the music player's (or a looping source's) start
        /// The clip's name, kept here because the asset cache may be cleared since.
        char name[48] = {};
        std::string_view Name() const { return name; }
    };

    /// Opens the sound device; false (silent backend) when there is none.
    static bool Open();
    static void Close();

    /// Plays a clip once on a free voice; overlapping plays of one clip are fine. Returns the voice, or -1.
    static int PlayOneShot(const SoundAsset* clip, float volume);
    /// Plays a clip on its own voice, looping forever when asked; returns the voice, or -1.
    static int PlayVoice(const SoundAsset* clip, float volume, bool loop);
    static void SetVoiceVolume(int voice, float volume);
    static void StopVoice(int voice);
    static bool VoicePlaying(int voice, const SoundAsset* clip);

    /// Streams a clip as music, looping; replaces the music playing now.
    static void PlayMusic(const SoundAsset* clip, float volume, bool loop);
    static void SetMusicVolume(float volume);
    static void StopMusic();
    /// The clip the music player streams now, nullptr when silent.
    static const SoundAsset* CurrentMusic();

    /// What was played, oldest first (the most recent few thousand).
    static const std::vector<Played>& History();
    static void ClearHistory();
    /// How many times a clip of this name was played since the last clear.
    static int CountPlayed(std::string_view clipName);
};

}  // namespace host
