// The host without the game: linked with every one of its object files and none of the game's,
// this program exists so that a host file using game code fails the build at link time. Run,
// it checks that the host's own registrations (components, modules) are all there and that a
// world with physics runs a frame.
#include <cstdio>

#include "host/app/Application.h"
#include "host/app/Modules.h"
#include "host/core/Registration.h"
#include "host/physics/Body.h"
#include "host/scene/Reflection.h"
#include "host/scene/World.h"
#include "host/store/Settings.h"

int main() {
    host::RegisterHost();
    int faults = 0;
    for (const char* type :
         {"Body", "BoxCollider", "SpriteRenderer", "Camera", "UiButton", "Animator", "AudioSource"}) {
        if (!host::TypeInfo::Find(type)) {
            std::printf("host-alone: the host's component %s is not registered\n", type);
            ++faults;
        }
    }
    if (!host::Modules::Physics() || !host::Modules::Presentation()) {
        std::printf("host-alone: the physics or presentation module is not registered\n");
        ++faults;
    }
    if (host::Modules::Autoplay()) {
        std::printf("host-alone: an autoplay driver is registered, but only the game has one\n");
        ++faults;
    }
    if (faults == 0) {
        host::Settings::OpenInMemory();
        host::World world;
        auto physics = host::Modules::Physics()(world, host::RunOptions{});
        world.SetPhysics(physics.get());
        host::GameObject* box = world.CreateObject("box");
        box->AddComponent<host::Body>();
        world.Frame(1.0 / 60.0);
        world.SetPhysics(nullptr);
        world.Clear();
        host::Settings::Close();
    }
    std::printf("host-alone: %d fault(s)\n", faults);
    return faults == 0 ? 0 : 1;
}
