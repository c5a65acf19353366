// A world on the game's assets with physics and the headless presentation drawing every
// frame, for tests that look at pictures.
#pragma once

#include "TestWorld.h"
#include "host/physics/PhysicsWorld.h"
#include "host/view/Presentation.h"

namespace testing_support {

inline host::RunOptions HeadlessOptions() {
    host::RunOptions options;
    options.headless = true;
    return options;
}

struct PicturedWorld {
    PicturedWorld() : t(GameAssets()), physics(t.world), presentation(t.world, HeadlessOptions()) {
        t.world.SetPhysics(&physics);
        presentation.SetDrawEveryFrame(true);
        t.world.SetPresenter(&presentation);
    }
    ~PicturedWorld() { t.world.SetPresenter(nullptr); }

    TestWorld t;
    host::PhysicsWorld physics;
    host::Presentation presentation;
};

}  // namespace testing_support
