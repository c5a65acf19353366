// The enemy base's hook-up to its Health; damage reactions, death and patrols come with the enemies themselves.
#include "enemies/EnemyManager.h"

#include "foundation/Health.h"
#include "host/scene/GameObject.h"

namespace enemies {

void EnemyManager::Describe(host::Describer<EnemyManager>& d) {
    DescribeBase(d);
}

void EnemyManager::OnStart() {
    health = gameObject->GetComponent<foundation::Health>();
}

RIVET_COMPONENT(EnemyManager)

}  // namespace enemies
