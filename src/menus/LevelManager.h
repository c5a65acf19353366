// The level map: coins and lives owned, one button per level, the sound, rate and share
// buttons, and the offer to start a level at its checkpoint for 300 coins.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/Singleton.h"
#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"
#include "menus/MenuCommon.h"

namespace host {
class UiImage;
class UiText;
struct SpriteAsset;
}  // namespace host

namespace menus {

class LevelManager final : public foundation::Singleton<LevelManager> {
  public:
    /// Shows numberCoin. Scene data.
    host::Ref<host::UiText> textCoin;
    /// Shows the lives. Scene data.
    host::Ref<host::UiText> textLife;
    /// Coins owned, read at start and lowered by a checkpoint start.
    int numberCoin = 0;
    int numberLife = 0;
    /// The checkpoint offer. Scene data.
    host::Ref<host::GameObject> panelPositionGenerator;
    /// Checkpoint key of the level whose offer is open.
    std::string checkPositionGeneratorPlay;
    /// Scene of the level whose offer is open.
    std::string nameButtonLevel;
    /// Price of starting at a checkpoint, coins.
    int coinBuyPositionGenerator = 300;
    std::vector<const host::SpriteAsset*> spriteSound;
    host::Ref<host::GameObject> buttonSound;
    bool isShowMusic = false;
    /// The game's store page. A setting: scene data.
    std::string url;
    /// The short note after sharing. Scene data.
    host::Ref<host::UiText> textNote;
    /// The offer's buy button, its price and coin, and how it looks while the coins reach the
    /// price and while they fall short. Scene data.
    host::Ref<host::GameObject> buttonBuyPosition;
    host::Ref<host::UiText> textBuyPosition;
    host::Ref<host::UiImage> iconBuyPosition;
    PriceLook lookBuyPosition;
    /// Inside the offer: how many coins the checkpoint start is short of. Scene data.
    host::Ref<host::UiText> textShortPosition;

    static void Describe(host::Describer<LevelManager>& d);

    void OnStart() override;
    void OnFrame() override;

    void SceneUpgrade();
    void SceneShop();
    void BackMenu();
    void PositionGeneratorLoadLevel();
    void NotPositionGeneratorLoadLevel();
    /// Escape or B on the offer: back to the map.
    void ClosePositionGenerator();
    void GetSound();
    void GetRateApp();
    void ShareBtnPress();

    /// A level button hands its level over and opens the offer.
    void OfferPositionGenerator(const std::string& checkKey, const std::string& scene);
    /// Puts a short note up on the map ("COMPLETE LEVEL 1 FIRST").
    void Note(std::string_view text);
    /// Loads a level from the map, hiding the banner.
    static void StartLevel(const std::string& scene);

  private:
    double noteUntil_ = 0.0;
    double shortUntil_ = 0.0;
};

}  // namespace menus
