// The silent backend: every one-shot and music start is recorded with its volume and frame. With
// SDL's dummy sound device open, the game's tunes stream through the mixer's own decoder.
#include "host/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "TestWorld.h"
#include "host/audio/AudioSource.h"
#include "host/audio/MusicPlayer.h"
#include "host/core/Log.h"

namespace {

using testing_support::TestWorld;

// A world with one sound source at volume 0.5 and one music player, shared by most tests here. The
// history is static and outlives each test, so it is cleared before the scene loads and can record
// its music.
struct Scene {
    Scene() : t(testing_support::GameAssets()) {
        host::Audio::ClearHistory();
        t.Load(R"({"objects": [
            {"name": "Sfx", "components": [{"type": "AudioSource", "volume": 0.5}]},
            {"name": "Music", "components": [{"type": "MusicPlayer", "clip": "music_level", "volume": 0.8}]}]})");
    }
    host::AudioSource* Sfx() { return t.world.Find("Sfx")->GetComponent<host::AudioSource>(); }
    TestWorld t;
};

// Checks the recorded volume as source volume times shot volume, and the frame as the number run
// so far: 1 + 4 gives 5 for the first three shots, and 2 more give 7 for the last.
TEST(Audio, OneShotsOverlapAndAreRecordedWithVolumeAndFrame) {
    Scene s;
    s.t.Frames(1);
    ASSERT_EQ(host::Audio::History().size(), 1u) << "the music starts with the scene";
    EXPECT_TRUE(host::Audio::History()[0].music);
    EXPECT_EQ(host::Audio::History()[0].Name(), "music_level");
    // Drops the music's entry, so that index 0 below is the first coin.
    host::Audio::ClearHistory();

    s.t.Frames(4);
    const host::SoundAsset* coin = host::Assets::Sound("coin");
    const host::SoundAsset* jump = host::Assets::Sound("jump");
    s.Sfx()->PlayOneShot(coin, 1.0f);
    s.Sfx()->PlayOneShot(coin, 0.5f);
    s.Sfx()->PlayOneShot(jump);
    s.t.Frames(2);
    // 0.5 * 2.0 gives 1.0, which shows that a shot volume above 1 is not cut to 1 before the
    // multiplication; that would give 0.5.
    s.Sfx()->PlayOneShot(coin, 2.0f);
    const auto& h = host::Audio::History();
    ASSERT_EQ(h.size(), 4u);
    EXPECT_EQ(h[0].Name(), "coin");
    EXPECT_FLOAT_EQ(h[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(h[1].volume, 0.25f);
    EXPECT_EQ(h[2].Name(), "jump");
    EXPECT_EQ(h[0].frame, 5u);
    EXPECT_EQ(h[2].frame, 5u);
    EXPECT_EQ(h[3].frame, 7u);
    EXPECT_FLOAT_EQ(h[3].volume, 1.0f);
    EXPECT_EQ(host::Audio::CountPlayed("coin"), 3);
    EXPECT_FALSE(h[0].music);
}

// The first frame lets the scene's music start before the history is cleared; its entry would
// otherwise break the check for an empty one.
TEST(Audio, MutedSourcesAndMissingClipsPlayNothing) {
    Scene s;
    s.t.Frames(1);
    host::Audio::ClearHistory();
    s.Sfx()->PlayOneShot(nullptr);
    s.Sfx()->Play();  // no clip set
    // Muted only now, so the two calls above are silent for want of a clip and not because of the
    // mute.
    s.Sfx()->mute = true;
    s.Sfx()->PlayOneShot(host::Assets::Sound("coin"));
    EXPECT_TRUE(host::Audio::History().empty());
}

// A second Play with the same clip leaves the count at 1, while a changed clip starts at the next
// Play. Once the player's object is destroyed and a frame has run, no music is current.
TEST(Audio, TheSameTuneAlreadyPlayingIsNotRestartedAndStopsWithItsPlayer) {
    Scene s;
    s.t.Frames(1);
    auto* music = s.t.world.Find("Music")->GetComponent<host::MusicPlayer>();
    music->Play();
    EXPECT_EQ(host::Audio::CountPlayed("music_level"), 1);
    EXPECT_EQ(host::Audio::CurrentMusic(), host::Assets::Sound("music_level"));
    music->clip = host::Assets::Sound("music_boss");
    music->Play();
    EXPECT_EQ(host::Audio::CountPlayed("music_boss"), 1);
    s.t.world.Destroy(music->gameObject);
    s.t.Frames(1);
    EXPECT_EQ(host::Audio::CurrentMusic(), nullptr);
}

TEST(Audio, HistoryStaysBoundedAndKeepsTheNewest) {
    Scene s;
    host::Audio::ClearHistory();
    const host::SoundAsset* hit = host::Assets::Sound("hit");
    const host::SoundAsset* coin = host::Assets::Sound("coin");
    // 10000 shots go well past the limit of 4096, so old entries must be dropped; the single coin
    // played last shows that the newest one survives.
    for (int i = 0; i < 10000; ++i) s.Sfx()->PlayOneShot(hit);
    s.Sfx()->PlayOneShot(coin);
    EXPECT_LE(host::Audio::History().size(), 4096u);
    EXPECT_EQ(host::Audio::History().back().Name(), "coin");
}

TEST(Audio, EveryTuneStreamsThroughTheMixerAndAMissingOneFailsAloud) {
    TestWorld t(testing_support::GameAssets());
    ASSERT_TRUE(host::Audio::Open()) << "SDL's dummy sound device";
    // Cleared before the loop, so any line found after it comes from loading or playing the tunes.
    host::Log::Clear();
    int tunes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(testing_support::GameAssets() + "/audio")) {
        if (entry.path().extension() != ".ogg") continue;
        const host::SoundAsset* clip = host::Assets::Sound(entry.path().stem().string());
        ASSERT_NE(clip, nullptr) << entry.path();
        EXPECT_FALSE(clip->broken) << entry.path();
        host::Audio::PlayMusic(clip, 1.0f, true);
        SDL_Delay(20);  // the device's thread decodes a few blocks
        // Asked after the delay, so a tune that starts but stops at once on a decoding error is
        // caught too.
        EXPECT_EQ(Mix_PlayingMusic(), 1) << entry.path();
        ++tunes;
    }
    // An exact count, so an empty or misplaced folder cannot pass unnoticed; adding or removing an
    // .ogg file means changing it.
    EXPECT_EQ(tunes, 8);
    for (const std::string& line : host::Log::Lines()) ADD_FAILURE() << line;

    // A file gone after its scene loaded: said, and silence instead of a crash.
    host::SoundAsset gone;
    // Filled in by hand instead of through Assets::Sound, so that the missing file is first met
    // when the music is played.
    gone.name = "gone";
    gone.file = testing_support::GameAssets() + "/audio/gone.ogg";
    host::Audio::PlayMusic(&gone, 1.0f, true);
    // The last tune was still playing, so 0 also shows that a failed load does not leave the
    // previous music running.
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // The log has not been cleared since before the tunes, so exactly one line means the failure
    // is reported once and nothing else was logged.
    ASSERT_EQ(host::Log::Lines().size(), 1u);
    EXPECT_NE(host::Log::Lines()[0].find("cannot load music " + gone.file), std::string::npos);
    // The device is shared by the whole process and is closed here so that it does not stay open
    // for later tests.
    host::Audio::Close();
}

}  // namespace
