// What the hero tells the level it runs in, and the little it asks of it (where it starts, what a
// coin is worth). The level sits on a
// floor above the hero, so the hero reaches it only through this seam: the level's manager
// implements it, and the level's folder says at registration how to find it and the start marker.
#pragma once

namespace host {
class GameObject;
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

  protected:
    ~HeroLevel() = default;
};

}  // namespace foundation
