// What a live reload carries over from the running level to the one read again: the hero's
// place, lives and health, the level's coin count and the camera. Everything else (enemies,
// coins lying about, crates) comes fresh from the files, which is what a designer wants to see.
#pragma once

#include "host/app/LiveReload.h"
#include "host/core/Math.h"

namespace level {

class LevelKeeper final : public host::ReloadKeeper {
  public:
    void Keep(host::World& world) override;
    void Restore(host::World& world) override;

  private:
    bool hero_ = false;
    host::Vec3 heroAt_;
    int lives_ = 0;
    float damage_ = 0.0f;
    bool coins_ = false;
    int coinCount_ = 0;
    bool camera_ = false;
    host::Vec3 cameraAt_;
};

}  // namespace level
