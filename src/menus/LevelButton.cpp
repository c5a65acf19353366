// A level button: unlock at start, the level or the checkpoint offer on a press.
#include "menus/LevelButton.h"

#include <algorithm>
#include <string>

#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/store/Settings.h"
#include "host/ui/UiImage.h"
#include "level/LevelResult.h"
#include "menus/LevelManager.h"

namespace menus {

void LevelButton::Describe(host::Describer<LevelButton>& d) {
    d.NeedsInScene<LevelManager>();  // the map that offers the checkpoint start
    d.Field("unlocked", &LevelButton::unlocked);
    d.Field("level", &LevelButton::level);
    d.Field("buttonUnlocked", &LevelButton::buttonUnlocked);
    d.Field("nameLevelUnlocked", &LevelButton::nameLevelUnlocked);
    d.Field("nameLevel", &LevelButton::nameLevel).Required();
    d.Field("checkPositionGenerator", &LevelButton::checkPositionGenerator).Required();
    d.Field("nameNextLevelUnlocked", &LevelButton::nameNextLevelUnlocked);
    d.Field("spriteCompleted", &LevelButton::spriteCompleted);
    d.Field("starsShown", &LevelButton::starsShown);
    d.Field("stars", &LevelButton::stars);
    d.Field("colorStarMissed", &LevelButton::colorStarMissed);
    d.Operation("LoadLevel", &LevelButton::LoadLevel);
}

void LevelButton::OnStart() {
    // The map has places for levels still to come; completing the last built one writes the next
    // key, and a button that opened on it would lead nowhere.
    const auto& built = host::World::Current().BuildList();
    const bool exists = std::find(built.begin(), built.end(), nameLevel) != built.end();
    if (exists && (level == 0 || host::Settings::GetInt(nameLevelUnlocked) == 1)) {
        if (buttonUnlocked) buttonUnlocked->SetActive(false);
        unlocked = true;
    }
    if (unlocked && spriteCompleted && !nameNextLevelUnlocked.empty() &&
        host::Settings::GetInt(nameNextLevelUnlocked) == 1) {
        if (auto* image = gameObject->GetComponent<host::UiImage>()) image->sprite = spriteCompleted;
    }
    const int best = unlocked ? level::LevelResult::Best(level::LevelRecordKeys(nameLevel)).stars : 0;
    if (starsShown) starsShown->SetActive(best > 0);
    for (size_t i = 0; i < stars.size(); ++i) {
        if (stars[i]) stars[i]->color = static_cast<int>(i) < best ? host::Color{1, 1, 1, 1} : colorStarMissed;
    }
}

void LevelButton::LoadLevel() {
    if (!unlocked) {
        // The level before this one opens it; a press that did nothing would leave the player guessing.
        if (LevelManager* map = LevelManager::Instance(); map && level > 0)
            map->Note("COMPLETE LEVEL " + std::to_string(level) + " FIRST");
        return;
    }
    if (!host::Settings::HasKey(checkPositionGenerator)) {
        LevelManager::StartLevel(nameLevel);
        return;
    }
    LevelManager::Instance()->OfferPositionGenerator(checkPositionGenerator, nameLevel);
}

RIVET_COMPONENT(LevelButton)

}  // namespace menus
