// Builds live objects from checked object data (a scene's roots or a template).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace host {

class World;
class GameObject;
class ObjectData;

/// A template's object tree built ahead of its clone, off the world: its objects hold no slot and are in no
/// list, no handler has run, and its fields were read once so that their storage is in place.
struct PreparedTree {
    GameObject* root = nullptr;
    std::vector<std::pair<const ObjectData*, GameObject*>> order;  ///< file order
    std::vector<std::pair<const ObjectData*, GameObject*>> live;   ///< sorted by data, for references
};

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

    /// Builds a tree for a later Adopt; nullptr when the data no longer checks.
    static std::unique_ptr<PreparedTree> Prepare(const ObjectData& data);
    /// Hands a prepared tree to the world as Build would have built it now: the same slots, list
    /// order and field values; handlers have not run yet. Throws LoadError like Build.
    static GameObject* Adopt(World& world, PreparedTree& tree, GameObject* parent);
    /// Frees a prepared tree that was never adopted.
    static void Discard(PreparedTree& tree);

  private:
    /// The prepared twin of building: the same objects and components, made off the world.
    static GameObject* PrepareTree(const ObjectData& d, GameObject* parent, PreparedTree& tree);
    static void DeleteTree(GameObject* o);
};

}  // namespace host
