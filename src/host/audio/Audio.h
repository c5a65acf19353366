// The sound backend: SDL_mixer where a sound device is open, otherwise a silent
// backend. Both record what was asked to play, so tests and headless runs can
// assert on sounds: clip, volume and frame of every one-shot and music start.
//
// Every sound goes through one of two channels, music and effects, whose volumes (the
// player's settings) multiply the volume each player asks for; the music channel also has a
// duck factor that quietens the music while the game is paused.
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
        float volume = 1.0f;  ///< 0..1, as mixed (channel volume included)
        uint64_t frame = 0;   ///< World frame count when it started
        bool music = false;   ///< the music player's (or a looping source's) start
        /// The clip's name, kept here because the asset cache may be cleared since.
        char name[48] = {};
        std::string_view Name() const { return name; }
    };

    enum class Channel { Music, Effects };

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

    /// The player's volume of a channel, 0..1; applies at once to what plays.
    static void SetChannelVolume(Channel channel, float volume);
    static float ChannelVolume(Channel channel);
    /// Music volume factor while the game is paused (1: not ducked).
    static void SetMusicDuck(float factor);
    /// What the music is mixed at now: its player's volume times channel and duck; 0 when silent.
    static float MusicMixVolume();

    /// What was played, oldest first (the most recent few thousand).
    static const std::vector<Played>& History();
    static void ClearHistory();
    /// How many times a clip of this name was played since the last clear.
    static int CountPlayed(std::string_view clipName);
};

}  // namespace host
