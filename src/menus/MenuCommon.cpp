// The menus' shared buttons and counts.
#include "menus/MenuCommon.h"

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

namespace {
/// Opacity of the coin beside a price the coins do not reach.
constexpr float kFadedCoin = 0.45f;
}  // namespace

bool SoundButton::Show() const {
    bool on = AudioManager::MusicVolume() == 1.0f;
    if (button && sprites && sprites->size() >= 2) {
        if (auto* image = button->GetComponent<host::UiImage>()) image->sprite = (*sprites)[on ? 0 : 1];
    }
    return on;
}

bool SoundButton::Toggle(bool on) const {
    AudioManager::ChangeMusicVolume(on ? 0.0f : 1.0f);
    return Show();
}

void PriceLook::Describe(host::Describer<PriceLook>& d) {
    d.Field("spriteAffordable", &PriceLook::spriteAffordable);
    d.Field("spriteShort", &PriceLook::spriteShort);
    d.Field("spriteMax", &PriceLook::spriteMax);
    d.Field("colorAffordable", &PriceLook::colorAffordable);
    d.Field("colorShort", &PriceLook::colorShort);
    d.Field("colorMax", &PriceLook::colorMax);
}

const host::SpriteAsset* PriceLook::Sprite(Offer offer) const {
    return offer == Offer::Affordable ? spriteAffordable : offer == Offer::Short ? spriteShort : spriteMax;
}

host::Color PriceLook::Colour(Offer offer) const {
    return offer == Offer::Affordable ? colorAffordable : offer == Offer::Short ? colorShort : colorMax;
}

void PriceLook::Show(Offer offer, host::GameObject* button, host::UiText* price, host::UiImage* coin) const {
    if (const host::SpriteAsset* sprite = Sprite(offer); sprite && button) {
        if (auto* image = button->GetComponent<host::UiImage>()) image->sprite = sprite;
    }
    if (price) price->color = Colour(offer);
    if (coin) {
        coin->gameObject->SetActive(offer != Offer::Max);
        coin->color.a = offer == Offer::Short ? kFadedCoin : 1.0f;
    }
}

void OpenAddress(const std::string& url) {
    host::Platform::OpenUrl(url);
}

void ShareApp(const std::string& url, const host::Ref<host::UiText>& note, double& noteUntil) {
    bool copied = host::Platform::Share(url);
    if (!note) return;
    // Without a clipboard the address itself is the note, so the player can still pass it on.
    if (copied) {
        note->SetText("LINK COPIED TO THE CLIPBOARD");
    } else {
        note->SetText(url);
    }
    note->gameObject->SetActive(true);
    noteUntil = host::Time::RealtimeSinceStartup() + kNoteSeconds;
}

void TickNote(const host::Ref<host::UiText>& note, double& noteUntil) {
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
    int n = weapons::ListParamGun::listHealth[0].numberOfLife;
    if (text) text->SetNumber(n, "x");
    return n;
}

}  // namespace menus
