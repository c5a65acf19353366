// What the main menu, the level map and the upgrade scene share: the sound button, the
// rate and share buttons with their on-screen note, and the coin and life counts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/PriceLook.h"
#include "host/scene/Ref.h"

namespace host {
class GameObject;
class UiText;
struct SpriteAsset;
}  // namespace host

namespace menus {

/// The sound button: picture 0 is "on", picture 1 "off".
struct SoundButton {
    const std::vector<const host::SpriteAsset*>* sprites = nullptr;
    host::GameObject* button = nullptr;

    /// Shows the picture for the music volume now; returns whether the music counts as on (exactly 1).
    bool Show() const;
    /// Switches the music off when `on`, else on; returns the new state.
    bool Toggle(bool on) const;
};

// The buy buttons' look is shared with the level's offer of lives.
using foundation::Offer;
using foundation::PriceLook;

/// Seconds a note ("LINK COPIED") stays on screen.
inline constexpr float kNoteSeconds = 2.5f;

/// Opens a web address (the store page, the privacy policy).
void OpenAddress(const std::string& url);
/// Shares the store page address and puts the note up: on a desktop the address went to the clipboard.
void ShareApp(const std::string& url, const host::Ref<host::UiText>& note, double& noteUntil);
/// Puts a note up ("COMPLETE LEVEL 1 FIRST") for kNoteSeconds.
void ShowNote(const host::Ref<host::UiText>& note, double& noteUntil, std::string_view text);
/// Hides the note once its time is up, in real seconds (a paused level stops game time).
void TickNote(const host::Ref<host::UiText>& note, double& noteUntil);

/// The coins owned: the stored count, 0 on a fresh installation.
int StoredCoins();
/// "NEED 180 MORE COINS": what a press that the coins do not reach says.
std::string CoinsShortText(int coins, int price);
/// The lives shown on the map and in the upgrade scene: the stored "AmountLife" as it is, or
/// "x" and the lives of the first health row.
int ShowLives(host::UiText* text);

}  // namespace menus
