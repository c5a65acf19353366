// One upgrade button: the price of the next level of a gun kind (or of health), or "Level Max",
// and the markers of the levels owned.
#pragma once

#include <string>
#include <vector>

#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"
#include "menus/MenuCommon.h"
#include "weapons/ListParamGun.h"

namespace host {
class UiImage;
class UiText;
}  // namespace host

template <>
struct host::EnumNames<weapons::IndextGun> {
    static constexpr bool kHas = true;
    static constexpr const char* names[] = {"Gun1", "Gun2", "Gun3", "Gun4", "Gun5", "Gun6", "Health"};
};

namespace menus {

class ButtonGunManager final : public host::Component {
  public:
    /// The rows of this button's kind, picked at start.
    const weapons::GunRows* listParamGun = nullptr;
    /// Price of the next level, or "Level Max". Scene data.
    host::Ref<host::UiText> textCoinGun;
    /// Settings key of the kind's owned level ("LevelGun1" … "LevelGun5", "LevelHealth"). Scene data.
    std::string nameLevel;
    /// Owned level, 0..3.
    int level = 0;
    /// Which list of the gun table. Scene data.
    weapons::IndextGun indextGun = weapons::IndextGun::Gun1;
    /// Level markers (pips): element i is painted once level i + 1 is owned. Scene data.
    std::vector<host::Ref<host::UiImage>> textDistance;
    /// Its look for what a press would buy: green, grey or maxed. Scene data.
    PriceLook look;
    /// The coin beside the price. Scene data.
    host::Ref<host::UiImage> iconCoin;
    /// What the next level gives, a line per text ("DAMAGE 50 > 100"). Scene data.
    std::vector<host::Ref<host::UiText>> textNext;

    /// What raising `now` to `next` changes, read from the two rows, most telling first: damage,
    /// shot interval, bullet life, chain count, lives. "NO CHANGE" when the rows are the same.
    static std::vector<std::string> NextLevelLines(const weapons::ParamGun& now, const weapons::ParamGun& next);

    /// What the button offers now: the next level within the coins, beyond them, or nothing more.
    Offer CurrentOffer() const;

    static void Describe(host::Describer<ButtonGunManager>& d);

    void OnStart() override;
    /// Follows the coins: another button's purchase may leave this one short.
    void OnFrame() override;
    void Upgrade();

  private:
    int MaxLevel() const;
    void ShowPrice();
    void ShowNext();
    void ShowOffer();
    void Paint(int marker);

    Offer shown_ = Offer::Affordable;
    bool showing_ = false;
};

}  // namespace menus
