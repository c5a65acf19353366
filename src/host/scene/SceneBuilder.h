// Builds live objects from checked object data (a scene's roots or a template).
#pragma once

#include <string>
#include <vector>

namespace host {

class World;
class GameObject;
class ObjectData;

class SceneBuilder {
  public:
    /// Creates the object tree with its components and fields set; handlers have
    /// not run yet: World::FinishBuild runs them. Throws LoadError (after removing what it
    /// built) when the data no longer checks.
    static GameObject* Build(World& world, const ObjectData& data, GameObject* parent);
    /// Builds several roots as one load: references may cross between them (a scene's top level).
    static void BuildAll(World& world, const std::vector<const ObjectData*>& roots, GameObject* parent,
                         std::vector<GameObject*>& built);
    /// Sets a new object's layer and transform from its data; a new object is not listed as moved, since
    /// its bodies and colliders are built where it stands.
    static void Place(GameObject* object, const ObjectData& data);
};

}  // namespace host
