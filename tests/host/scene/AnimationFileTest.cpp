// Animation controller files: every bad value gets one message naming file, line and
// section, and values the player's float-to-int arithmetic could not take are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "host/scene/Animator.h"
#include "host/scene/GameObject.h"

namespace {

std::string Clip(const std::string& clip) {
    return R"({"layers": [{"states": [{"name": "Spin", "clip": )" + clip + "}]}]}";
}

// Each entry of mustSay has to occur somewhere in the error message. Their order and the wording
// around them are left free.
struct Bad {
    const char* what;
    std::string text;
    std::vector<std::string> mustSay;
};

TEST(AnimationFile, BadValuesAreRefusedWithFileLineAndSection) {
    testing_support::TestWorld t(testing_support::GameAssets());
    const Bad kBad[] = {
        {"an fps beyond a float", Clip(R"({"fps": 9e50})"), {"Anim.json:1:", "state \"Spin\"", "out of range"}},
        {"an fps beyond reason", Clip(R"({"fps": 5000})"), {"must lie between 0 and 1000"}},
        {"no fps", Clip(R"({"fps": 0})"), {"\"fps\" must be positive"}},
        {"an event frame beyond an int",
         Clip(R"({"fps": 8, "events": [{"frame": 1e122, "operation": "Deactivate"}]})"),
         {"state \"Spin\"", "expected a whole number"}},
        {"an event frame far past the clip",
         Clip(R"({"events": [{"frame": 99999999999, "operation": "Deactivate"}]})"),
         {"number out of range for an int"}},
        {"a negative event frame",
         Clip(R"({"events": [{"frame": -3, "operation": "Deactivate"}]})"),
         {"must lie between 0 and 100000"}},
        {"an event argument beyond an int",
         Clip(R"({"events": [{"frame": 1, "operation": "Deactivate", "argument": 3e12}]})"),
         {"an event argument must fit"}},
        {"a missing sprite", Clip(R"({"frames": ["no/such"]})"), {"no sprite \"no/such\""}},
        {"a float default that is not a number",
         R"({"parameters": [{"name": "Speed", "type": "float", "default": "fast"}], "layers": [{"states": [{"name": "A"}]}]})",
         {"parameter \"Speed\"", "expected a number"}},
        {"a state speed beyond reason",
         R"({"layers": [{"states": [{"name": "A", "speed": 5000}]}]})",
         {"state \"A\"", "must lie between -1000 and 1000"}},
        {"a mode that does not suit",
         R"({"parameters": [{"name": "Go", "type": "bool"}], "layers": [{"states": [{"name": "A"}],
           "transitions": [{"from": "Any", "to": "A", "conditions": [{"parameter": "Go", "mode": "greater"}]}]}]})",
         {"mode \"greater\" does not suit parameter \"Go\""}},
        {"a transition to nowhere",
         "{\"layers\": [{\"states\": [{\"name\": \"A\"}],\n \"transitions\": [{\"from\": \"A\", \"to\": \"B\"}]}]}",
         {"Anim.json:2:", "no state \"B\" in this layer"}},
    };
    for (const Bad& b : kBad) {
        SCOPED_TRACE(b.what);
        try {
            // The result is dropped because only the throw matters. Getting past this call records
            // a failure without ending the loop, so the remaining cases still run. An exception
            // other than LoadError would leave the loop and fail the whole test.
            host::AnimationController::Parse(b.text, "Anim.json", "Anim");
            ADD_FAILURE() << "loaded without complaint";
        } catch (const host::LoadError& e) {
            std::string message = e.what();
            for (const std::string& part : b.mustSay) EXPECT_NE(message.find(part), std::string::npos) << message;
        }
    }
}

TEST(AnimationFile, AStatePlayedFastForLongStillShowsAFrameOfItsClip) {
    testing_support::TestWorld t(testing_support::GameAssets());
    auto c = host::AnimationController::Parse(
        Clip(
            R"({"frames": ["items/coin_0", "items/coin_1"], "fps": 1000, "events": [{"frame": 1, "operation": "X"}]})"),
        "Anim.json", "Anim");
    host::GameObject* o = t.world.CreateObject("Spinner");
    auto* animator = o->AddComponent<host::Animator>();
    animator->controller = c.get();
    animator->speed = 1000.0f;
    // 1000 fps at speed 1000 over 1e9 seconds comes to 1e15 frames per call. Repeating it makes
    // the later calls start from the state such a step leaves behind.
    for (int i = 0; i < 3; ++i) animator->Advance(1e9f);  // frame counts far past any int
    // The clip has two frames, so only 0 and 1 are valid indices.
    EXPECT_GE(animator->CurrentFrame(), 0);
    EXPECT_LT(animator->CurrentFrame(), 2);
    EXPECT_NE(animator->CurrentSprite(), nullptr);
}

}  // namespace
