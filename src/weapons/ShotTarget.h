// What a player shot can hurt: an enemy, a boss, a boss's gun. They all sit on floors above the guns,
// so a shot reaches what it struck only through this seam: the struck collider's object or one above
// it carries the target, and the enemies and bosses derive their parts from it.
#pragma once

#include "host/scene/Component.h"

namespace weapons {

class ShotTarget : public host::Component {
  public:
    /// Spawn armour: a shot does no harm and shows no number. A target without armour keeps this.
    virtual bool Armoured() const { return false; }
    /// Not dying yet. A target whose owner guards its own death keeps this.
    virtual bool Alive() const { return true; }
    /// A shot's damage off its health.
    virtual void TakeShot(float damage) = 0;
};

}  // namespace weapons
