// The aiming turret's bullet (pool slot 17): flies straight each frame, picture turned along its flight.
#pragma once

#include "host/core/Math.h"
#include "host/scene/Reflection.h"

namespace enemies {

/// Also the base of the fan turret's bullet, which differs only in how its picture is turned.
class BulletEnemy4 : public host::Component {
  public:
    /// Flight direction, any length; set by the turret on every shot.
    host::Vec3 direction;
    /// Units per second. Scene data.
    float speed = 2.0f;
    /// Damage dealt to the player; not scene data.
    float dame = 10.0f;
    /// Seconds of scaled frame time lived in this flight.
    float timeDeactivate = 0.0f;
    /// Longest flight, seconds: a shot that never comes into view still goes back to the pool. Scene data.
    float timeDefaulDeactivate = 8.0f;

    static void Describe(host::Describer<BulletEnemy4>& d);

    void OnFrame() override;
    void OnTriggerBegin(const host::Contact& contact) override;
    void OnLeftView() override;
    void OnDisable() override;

  protected:
    template <class T>
    static void DescribeBase(host::Describer<T>& d) {
        d.Field("direction", &T::direction);
        d.Field("speed", &T::speed);
        d.Field("timeDefaulDeactivate", &T::timeDefaulDeactivate);
    }
    /// The rotation, degrees, that points the picture along `heading`; this kind's picture points along +x.
    virtual float Turn(host::Vec2 heading) const;
};

}  // namespace enemies
