// Music: one stream for the whole game, owned by whichever player started it.
#include "host/audio/MusicPlayer.h"

#include "host/audio/Audio.h"

namespace host {

void MusicPlayer::Describe(Describer<MusicPlayer>& d) {
    d.Field("clip", &MusicPlayer::clip);
    d.Field("volume", &MusicPlayer::volume);
    d.Field("loop", &MusicPlayer::loop);
    d.Field("playOnStart", &MusicPlayer::playOnStart);
    d.Operation("Play", &MusicPlayer::Play);
    d.Operation("Stop", &MusicPlayer::Stop);
}

void MusicPlayer::Play() {
    if (!clip) return;
    // A menu reloaded on the way back keeps its tune running instead of restarting it.
    if (Audio::CurrentMusic() == clip) {
        Audio::SetMusicVolume(volume);
        return;
    }
    Audio::PlayMusic(clip, volume, loop);
}

void MusicPlayer::Stop() {
    if (clip && Audio::CurrentMusic() == clip) Audio::StopMusic();
}

void MusicPlayer::SetVolume(float value) {
    volume = value;
    if (clip && Audio::CurrentMusic() == clip) Audio::SetMusicVolume(value);
}

void MusicPlayer::OnStart() {
    if (playOnStart) Play();
}

void MusicPlayer::OnDestroy() {
    Stop();
}

RIVET_COMPONENT(MusicPlayer)

}  // namespace host
