// Animation controllers as data (assets/animations/<name>.json) and the Animator
// component that plays them: float, bool and trigger parameters, states with a
// tag and a clip of sprite frames, transitions on conditions, and clip events
// that call an operation by name on the object's components.
//
// File format:
//   { "parameters": [ {"name": "Speed", "type": "float", "default": 0}, ... ],   // float | bool | trigger
//     "layers": [ { "name": "Base", "default": "Idle",
//        "states": [ {"name": "Idle", "tag": "", "speed": 1,
//                     "clip": {"frames": ["player/idle_0", ...], "fps": 8, "loop": true,
//                              "events": [ {"frame": 3, "operation": "Deactivate"} ]}} ],
//        "transitions": [ {"from": "Idle" | "Any", "to": "Run", "exitTime": 1.0,
//                          "conditions": [ {"parameter": "Speed", "mode": "greater", "value": 0.1} ]} ] } ] }
// Condition modes: greater, less, equals, notEqual (floats); true, false (bools); set (triggers).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/scene/Component.h"
#include "host/scene/Reflection.h"

namespace host {

struct SpriteAsset;

/// The pace of a clip whose file gives no "fps", frames per second.
inline constexpr float kDefaultFramesPerSecond = 12.0f;

class AnimationController {
  public:
    enum class ParamType { Float, Bool, Trigger };
    struct Parameter {
        std::string name;
        ParamType type = ParamType::Float;
        float defaultValue = 0.0f;
    };
    struct Event {
        int frame = 0;
        std::string operation;
        bool hasArgument = false;
        OperationArgs argument;
        std::string stringArgument;
    };
    struct Clip {
        std::vector<const SpriteAsset*> frames;
        float fps = kDefaultFramesPerSecond;
        bool loop = true;
        std::vector<Event> events;
        /// Seconds of one pass through the clip (at least one frame).
        float Length() const;
    };
    enum class Mode { Greater, Less, Equals, NotEqual, True, False, Set };
    struct Condition {
        int parameter = 0;
        Mode mode = Mode::Greater;
        float value = 0.0f;
    };
    struct Transition {
        int from = -1;  ///< -1: from any state
        int to = 0;
        float exitTime = -1.0f;  ///< normalised time the state must reach first; negative: none
        std::vector<Condition> conditions;
    };
    struct State {
        std::string name;
        std::string tag;
        float speed = 1.0f;
        Clip clip;
    };
    struct Layer {
        std::string name;
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> transitions;
    };

    std::string name;
    std::vector<Parameter> parameters;
    std::vector<Layer> layers;

    int FindParameter(std::string_view parameterName) const;
    int FindState(int layer, std::string_view stateName) const;
    /// Reads and checks assets/animations/<name>.json; throws LoadError.
    static std::unique_ptr<AnimationController> Load(const std::string& name);
    static std::unique_ptr<AnimationController> Parse(const std::string& text, const std::string& file,
                                                      const std::string& name);
};

class Animator final : public Component {
  public:
    const AnimationController* controller = nullptr;
    float speed = 1.0f;  ///< playback speed multiplier

    static void Describe(Describer<Animator>& d);

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    /// Stays set until a transition uses it.
    void SetTrigger(std::string_view name);
    /// Switches a layer to a state at once, from its start; unknown names are ignored, and the state
    /// already playing goes on where it is.
    void Play(std::string_view stateName, int layer = 0);

    const std::string& CurrentStateName(int layer = 0) const;
    const std::string& CurrentTag(int layer = 0) const;
    bool IsTag(std::string_view tag, int layer = 0) const { return CurrentTag(layer) == tag; }
    /// Time in the current state divided by its clip length (1 = one pass).
    float NormalizedTime(int layer = 0) const;
    int CurrentFrame(int layer = 0) const;
    /// The current picture of the first layer, nullptr when its state has no frames.
    const SpriteAsset* CurrentSprite() const;

    /// Called by the world once per frame, after routines.
    void Advance(float dt);

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

  protected:
    void ReserveStorage() override;

  private:
    struct LayerState {
        int state = 0;
        float time = 0.0f;
    };
    void EnsureInit();
    bool Holds(const AnimationController::Condition& c) const;
    void Enter(LayerState& ls, int state);
    void FireEvents(const AnimationController::Clip& clip, float from, float to);
    void CallEvent(const AnimationController::Event& e);
    /// The first layer's picture as the clip says it (what CurrentSprite answers).
    const SpriteAsset* FirstLayerSprite() const;
    /// Remembers that picture; called after every write to the layers.
    void KeepSprite();

    std::vector<float> values_;
    std::vector<LayerState> layers_;
    const AnimationController* initFor_ = nullptr;
    // Every renderer asks for its picture at every view test and draw, far more often than a
    // layer moves: the answer is kept for the controller it was worked out with.
    const AnimationController* spriteFor_ = nullptr;
    const SpriteAsset* sprite_ = nullptr;
    int spriteState_ = -1;
    double spriteCount_ = 0.0;
};

}  // namespace host
