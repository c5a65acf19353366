// Builds live objects from checked object data (a scene's roots or a template).
#pragma once

#include <string>

namespace host {

class World;
class GameObject;
class ObjectData;

class SceneBuilder {
public:
    /// Creates the object tree with its components and fields set; handlers have
    /// not run yet: World::FinishBuild runs them.
    static GameObject* Build(World& world, const ObjectData& data, GameObject* parent, const std::string& origin);
};

}  // namespace host
