// A level button: unlock at start, the level or the checkpoint offer on a press.
#include "menus/LevelButton.h"

#include <algorithm>

#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/store/Settings.h"
#include "host/ui/UiImage.h"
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
}

void LevelButton::LoadLevel() {
    if (!unlocked) return;
    if (!host::Settings::HasKey(checkPositionGenerator)) {
        LevelManager::StartLevel(nameLevel);
        return;
    }
    LevelManager::Instance()->OfferPositionGenerator(checkPositionGenerator, nameLevel);
}

RIVET_COMPONENT(LevelButton)

}  // namespace menus
