// What the hero tells the level it runs in, and the little it asks of it (where it starts, what a
// coin is worth, an arena's edges, a pet's load). The level sits on a
// floor above the hero, so the hero reaches it only through this seam: the level's manager
// implements it, and the level's folder says at registration how to find it and the start marker.
#pragma once

#include <optional>

namespace host {
class GameObject;
class Template;
}  // namespace host

namespace foundation {

/// The on-screen controls that hold a state while pressed.
enum class HeroControl { Left, Right, Shoot, Count };

class HeroLevel;

/// How the level is found; empty until the level's folder registers (a yard without a level).
struct HeroLevelFinders {
    HeroLevel* (*manager)() = nullptr;
    /// The marker the hero starts at in this run, or nullptr to start where the scene puts it.
    const host::GameObject* (*startMarker)() = nullptr;
    /// What a picked-up coin is worth (the coins' folder knows).
    int (*coinValue)(const host::GameObject& coin) = nullptr;
    /// Whether the template is an arena the hero may start.
    bool (*isArena)(const host::Template* arena) = nullptr;
    /// Whether the object is an arena; if so, its left and right edges (both null unless it has two).
    bool (*arenaEdges)(const host::GameObject& arena, host::GameObject*& left, host::GameObject*& right) = nullptr;
    /// Hands a pet the item it carries, and its wave's rate when given.
    void (*loadPet)(host::GameObject& pet, const host::Template* item, std::optional<float> verticalSpeed) = nullptr;
};

class HeroLevel {
  public:
    /// Whether that on-screen control is pressed now.
    virtual bool ControlHeld(HeroControl control) const = 0;
    /// Picked-up coins, added to the level's count.
    virtual void GetCoin(int n) = 0;
    /// The lives label from the hero's count (an extra life picked up).
    virtual void ShowLives() = 0;
    /// A life was lost and others remain.
    virtual void OnPlaydead() = 0;
    /// The last life is gone: the lives read 0 until lives are bought.
    virtual void OnOutOfLives() = 0;
    /// The last life is gone: offer to buy more.
    virtual void DisplayBuyLife() = 0;
    /// An arena began: tell the player so.
    virtual void ShowArenaStart() = 0;

    static inline HeroLevelFinders finders;

    /// The level's manager, or nullptr when the scene has none.
    static HeroLevel* Manager() { return finders.manager ? finders.manager() : nullptr; }
    static const host::GameObject* StartMarker() { return finders.startMarker ? finders.startMarker() : nullptr; }
    static int CoinValue(const host::GameObject& coin) { return finders.coinValue ? finders.coinValue(coin) : 0; }
    static bool IsArena(const host::Template* arena) { return finders.isArena && finders.isArena(arena); }
    static bool ArenaEdges(const host::GameObject& arena, host::GameObject*& left, host::GameObject*& right) {
        left = right = nullptr;
        return finders.arenaEdges && finders.arenaEdges(arena, left, right);
    }
    static void LoadPet(host::GameObject& pet, const host::Template* item, std::optional<float> verticalSpeed) {
        if (finders.loadPet) finders.loadPet(pet, item, verticalSpeed);
    }

  protected:
    ~HeroLevel() = default;
};

}  // namespace foundation
