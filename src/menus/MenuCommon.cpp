// The menus' shared buttons and counts.
#include "menus/MenuCommon.h"

#include <algorithm>

#include "foundation/SavedProgress.h"
#include "host/app/Platform.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/store/Settings.h"
#include "host/ui/UiImage.h"
#include "host/ui/UiText.h"
#include "menus/AudioManager.h"
#include "weapons/ListParamGun.h"

namespace menus {

// Holds what the menu scenes share: the music button, timed notes, sharing, and the coin and life
// counts from the store. The music counts as on only at full volume, so 0.8 shows the "off"
// picture. A note works in two halves: ShowNote sets the caller's end time, and TickNote, called
// each frame with the same variable, hides the text when it is reached.
bool SoundButton::Show() const {
    bool on = AudioManager::MusicVolume() == 1.0f;
    if (button && sprites && sprites->size() >= 2) {
        if (auto* image = button->GetComponent<host::UiImage>()) image->sprite = (*sprites)[on ? 0 : 1];
    }
    return on;
}

bool SoundButton::Toggle(bool on) const {
    // The switch knows only 0 and 1, so a volume set in between is not restored by switching off
    // and on.
    AudioManager::ChangeMusicVolume(on ? 0.0f : 1.0f);
    return Show();
}

void OpenAddress(const std::string& url) {
    host::Platform::OpenUrl(url);
}

void ShareApp(const std::string& url, const host::Ref<host::UiText>& note, double& noteUntil) {
    bool copied = host::Platform::Share(url);
    // Without a clipboard the address itself is the note, so the player can still pass it on.
    ShowNote(note, noteUntil, copied ? std::string_view("LINK COPIED TO THE CLIPBOARD") : std::string_view(url));
}

void ShowNote(const host::Ref<host::UiText>& note, double& noteUntil, std::string_view text) {
    if (!note) return;
    note->SetText(text);
    note->gameObject->SetActive(true);
    // A new note replaces the text and starts the full time again, even if one is still up.
    noteUntil = host::Time::RealtimeSinceStartup() + kNoteSeconds;
}

std::string CoinsShortText(int coins, int price) {
    // Never negative: 299 of 300 gives "NEED 1 MORE COIN", and coins above the price give 0.
    const int missing = std::max(0, price - coins);
    return "NEED " + std::to_string(missing) + (missing == 1 ? " MORE COIN" : " MORE COINS");
}

void TickNote(const host::Ref<host::UiText>& note, double& noteUntil) {
    // 0 means no note is pending, so the text is hidden once and then left alone.
    if (noteUntil <= 0.0 || !note) return;
    if (host::Time::RealtimeSinceStartup() < noteUntil) return;
    noteUntil = 0.0;
    note->gameObject->SetActive(false);
}

int StoredCoins() {
    const char* key = foundation::SavedProgress::kAmountCoin;
    return host::Settings::HasKey(key) ? host::Settings::GetInt(key) : 0;
}

int ShowLives(host::UiText* text) {
    const char* key = foundation::SavedProgress::kAmountLife;
    if (host::Settings::HasKey(key)) {
        int n = host::Settings::GetInt(key);
        if (text) text->SetNumber(n);
        return n;
    }
    // With no lives stored, the first health row supplies the count; it is shown and returned but
    // not written to the store.
    int n = weapons::ListParamGun::listHealth[0].numberOfLife;
    if (text) text->SetNumber(n, "x");
    return n;
}

}  // namespace menus
