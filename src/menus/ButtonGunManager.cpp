// Buying the next level of a gun kind or of health.
#include "menus/ButtonGunManager.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "foundation/SavedProgress.h"
#include "host/core/Log.h"
#include "host/core/NumberText.h"
#include "host/store/Settings.h"
#include "host/ui/UiImage.h"
#include "host/ui/UiText.h"
#include "menus/UpgradeManage.h"

namespace menus {

namespace {
// Runs one upgrade button: it reads the owned level from the store, shows the next level's price
// and gains, and sells that level. Row 0 of the kind's table is the starting state and row level +
// 1 is what a press buys, so level must stay within 0 and MaxLevel. The coins belong to
// UpgradeManage and are shared by its buttons, which is why the offer is checked again each frame.
// OnStart must pick the rows before the other steps can index them.
constexpr host::Color kOwned{1.0f, 1.0f, 48.0f / 255.0f, 1.0f};

std::string Number(float value) {
    // The digits are formed in a local buffer, so the result is returned as a string that owns its
    // text.
    char buffer[32];
    return std::string(host::ShortestFixed(value, buffer));
}

// "DAMAGE 50 > 100"; seconds carry an S.
std::string Change(const char* what, float from, float to, const char* unit) {
    return std::string(what) + " " + Number(from) + unit + " > " + Number(to) + unit;
}
}  // namespace

std::vector<std::string> ButtonGunManager::NextLevelLines(const weapons::ParamGun& now, const weapons::ParamGun& next) {
    std::vector<std::string> lines;
    // Exact float comparison is enough here: the values come straight from table rows, with no
    // arithmetic that could make equal ones differ.
    if (next.damage != now.damage) lines.push_back(Change("DAMAGE", now.damage, next.damage, ""));
    if (next.timeToFire != now.timeToFire) lines.push_back(Change("SHOT EVERY", now.timeToFire, next.timeToFire, "S"));
    if (next.timeDeactivate != now.timeDeactivate)
        lines.push_back(Change("BULLET LIFE", now.timeDeactivate, next.timeDeactivate, "S"));
    if (next.indextBulletDead != now.indextBulletDead)
        lines.push_back(
            Change("CHAIN", static_cast<float>(now.indextBulletDead), static_cast<float>(next.indextBulletDead), ""));
    if (next.numberOfLife != now.numberOfLife)
        lines.push_back(
            Change("LIVES", static_cast<float>(now.numberOfLife), static_cast<float>(next.numberOfLife), ""));
    // The result is never empty, and ShowNext relies on that when it edits the first line.
    if (lines.empty()) lines.push_back("NO CHANGE");
    return lines;
}

void ButtonGunManager::Describe(host::Describer<ButtonGunManager>& d) {
    d.NeedsInScene<UpgradeManage>();  // whose coins it spends
    d.Field("textCoinGun", &ButtonGunManager::textCoinGun).Required();
    d.Field("nameLevel", &ButtonGunManager::nameLevel).Required();
    d.Field("indextGun", &ButtonGunManager::indextGun);
    d.Field("textDistance", &ButtonGunManager::textDistance);
    d.Field("look", &ButtonGunManager::look);
    d.Field("iconCoin", &ButtonGunManager::iconCoin);
    d.Field("textNext", &ButtonGunManager::textNext);
    d.Operation("Upgrade", &ButtonGunManager::Upgrade);
}

int ButtonGunManager::MaxLevel() const {
    // The last valid row index, not the row count: four rows give levels 0 to 3.
    return static_cast<int>(listParamGun->size()) - 1;
}

void ButtonGunManager::OnStart() {
    listParamGun = weapons::ListParamGun::listGun[static_cast<size_t>(indextGun)];
    level = 0;
    if (host::Settings::HasKey(nameLevel)) {
        int stored = host::Settings::GetInt(nameLevel);
        // A hand-edited or older store must not index past the rows or the markers.
        level = std::clamp(stored, 0, MaxLevel());
        // Only the level shown is corrected. With four rows a stored 7 is shown as 3, and the
        // store keeps 7.
        if (level != stored) {
            host::Log::Write("upgrades: " + nameLevel + " holds " + std::to_string(stored) + ", outside 0-" +
                             std::to_string(MaxLevel()) + "; shown as " + std::to_string(level));
        }
        // Marker i stands for level i + 1, so an owned level of 2 paints markers 0 and 1.
        for (int i = 0; i < level; ++i) Paint(i);
    }
    ShowPrice();
    ShowNext();
    ShowOffer();
}

void ButtonGunManager::ShowNext() {
    std::vector<std::string> lines;
    if (level >= MaxLevel()) {
        lines.push_back("FULLY UPGRADED");
    } else {
        // Level is below MaxLevel in this branch, so row level + 1 exists.
        lines = NextLevelLines((*listParamGun)[static_cast<size_t>(level)],
                               (*listParamGun)[static_cast<size_t>(level + 1)]);
        lines.front() = "NEXT: " + lines.front();
    }
    // Runs over the texts, not the lines, so that texts left over from a longer list are blanked:
    // after three changes, a single one clears the second and third text. Lines beyond the last
    // text are not shown.
    for (size_t i = 0; i < textNext.size(); ++i) {
        if (!textNext[i]) continue;
        textNext[i]->SetText(i < lines.size() ? lines[i] : std::string());
    }
}

Offer ButtonGunManager::CurrentOffer() const {
    // Before OnStart there are no rows yet; the null test comes first because MaxLevel reads
    // through the pointer.
    if (!listParamGun || level >= MaxLevel()) return Offer::Max;
    const UpgradeManage* scene = UpgradeManage::Instance();
    int price = (*listParamGun)[static_cast<size_t>(level + 1)].coin;
    return scene ? PriceLook::For(scene->numberCoin, price) : Offer::Short;
}

void ButtonGunManager::OnFrame() {
    ShowOffer();
}

void ButtonGunManager::ShowOffer() {
    Offer offer = CurrentOffer();
    // shown_ starts as Affordable, a real offer, so showing_ is what lets the first call through.
    // After that the look is applied only when the offer changes, though this runs every frame.
    if (showing_ && offer == shown_) return;
    shown_ = offer;
    showing_ = true;
    look.Show(offer, gameObject, textCoinGun.Get(), iconCoin.Get());
}

void ButtonGunManager::ShowPrice() {
    if (level >= MaxLevel()) {
        textCoinGun->SetText("Level Max");
    } else {
        textCoinGun->SetNumber((*listParamGun)[static_cast<size_t>(level + 1)].coin);
    }
}

void ButtonGunManager::Paint(int marker) {
    // A kind may have fewer markers than levels, or empty slots; those levels simply go unpainted.
    if (marker >= 0 && static_cast<size_t>(marker) < textDistance.size() && textDistance[marker])
        textDistance[static_cast<size_t>(marker)]->color = kOwned;
}

void ButtonGunManager::Upgrade() {
    if (level >= MaxLevel()) return;
    UpgradeManage* scene = UpgradeManage::Instance();
    int price = (*listParamGun)[static_cast<size_t>(level + 1)].coin;
    // Coins equal to the price are enough: 300 coins against a price of 300 leave 0.
    if (scene->numberCoin < price) {
        scene->Note(CoinsShortText(scene->numberCoin, price));
        return;
    }
    scene->numberCoin -= price;
    scene->textNumberCoin->SetNumber(scene->numberCoin);
    // Must come before the increment: going from level 1 to 2 paints marker 1, the one that stands
    // for level 2.
    Paint(level);
    ++level;
    // These three read the new level and the lowered coins, so they follow both changes.
    ShowPrice();
    ShowNext();
    ShowOffer();
    // The level first: a process killed between the two writes then keeps the coins' worth in
    // the level bought, instead of taking the coins and giving nothing.
    host::Settings::SetInt(nameLevel, level);
    host::Settings::SetInt(foundation::SavedProgress::kAmountCoin, scene->numberCoin);
}

RIVET_COMPONENT(ButtonGunManager)

}  // namespace menus
