// One level's button on the map: locked until the level before it is completed; a level whose
// checkpoint was reached offers the checkpoint start instead of loading at once.
#pragma once

#include <string>
#include <vector>

#include "host/core/Math.h"
#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"

namespace host {
class UiImage;
struct SpriteAsset;
}  // namespace host

namespace menus {

class LevelButton final : public host::Component {
  public:
    /// Whether the button may start its level: open, and its scene is in the build list.
    bool unlocked = false;
    /// The level's number; 0 is the first level, always open. Scene data.
    int level = 0;
    /// The lock drawn over the button, hidden once the level is open. Scene data.
    host::Ref<host::GameObject> buttonUnlocked;
    /// Settings key that holds 1 once the level is open. Scene data.
    std::string nameLevelUnlocked;
    /// The level's scene. Scene data.
    std::string nameLevel;
    /// Settings key of the level's checkpoint. Scene data.
    std::string checkPositionGenerator;
    /// The next level's unlock key: once it holds 1 this level was completed and shows so. Scene data.
    std::string nameNextLevelUnlocked;
    /// The button's picture for a completed level; none: unchanged. Scene data.
    const host::SpriteAsset* spriteCompleted = nullptr;
    /// The level's best stars under the button, hidden until it is cleared. Scene data.
    host::Ref<host::GameObject> starsShown;
    std::vector<host::Ref<host::UiImage>> stars;
    /// A star not (yet) earned.
    host::Color colorStarMissed{0.08f, 0.08f, 0.1f, 0.85f};

    static void Describe(host::Describer<LevelButton>& d);

    void OnStart() override;
    void LoadLevel();
};

}  // namespace menus
