// The remote ad order's home in the first scene. Until the remote database client lands, it
// only keeps its place: one instance for the whole run, surviving scene loads, so that the
// main menu carries it as the finished game will.
#pragma once

#include "foundation/Singleton.h"
#include "host/scene/Reflection.h"

namespace ads {

class RemoteConfigManager final : public foundation::PersistentSingleton<RemoteConfigManager> {
  public:
    static void Describe(host::Describer<RemoteConfigManager>&) {}
    void OnCreate() override { RegisterPersistent(); }
};

}  // namespace ads
