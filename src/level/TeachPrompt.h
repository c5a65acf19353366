// One lesson of the first level: where a control is first needed, a prompt names it with the
// glyphs of what the player used last (key caps with the bound keys, pad buttons, or the
// on-screen buttons themselves) and goes once the player has done it, for good: the lesson's
// key in the settings store remembers it across runs. Doing it before the place counts too.
// The prompts of a level share one box of the level interface; their places do not overlap.
// What the autoplay bot does (attract mode) teaches nobody and is not remembered.
#pragma once

#include <string>
#include <vector>

#include "host/core/Input.h"
#include "host/core/Math.h"
#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"

namespace host {
class UiImage;
class UiText;
struct SpriteAsset;
}  // namespace host
namespace player {
class Player;
}

namespace level {

enum class Lesson { Run, Jump, Shoot, Auto, Bounce };

class TeachPrompt final : public host::Component {
  public:
    /// What is taught. Scene data.
    Lesson lesson = Lesson::Run;
    /// Settings key holding 1 once the lesson is done. Scene data.
    std::string doneKey;
    /// The hero's x from which and up to which the prompt shows, world units. Scene data.
    float fromX = 0.0f;
    float toX = 0.0f;
    /// Read after the glyphs ("TO JUMP"). Scene data.
    std::string caption;
    /// The shared box, its caption and its two glyphs (a picture with a name on it). Scene data.
    host::Ref<host::GameObject> box;
    host::Ref<host::UiText> textCaption;
    std::vector<host::Ref<host::UiImage>> glyphs;
    std::vector<host::Ref<host::UiText>> glyphTexts;
    /// The glyphs' pictures: a key cap, a pad button, and per glyph the on-screen button. Scene data.
    const host::SpriteAsset* spriteKey = nullptr;
    const host::SpriteAsset* spritePad = nullptr;
    std::vector<const host::SpriteAsset*> spritesTouch;
    /// The names' colours on a key cap (light) and on a pad button (dark).
    host::Color colorOnKey{0.16f, 0.14f, 0.25f, 1.0f};
    host::Color colorOnPad{1.0f, 1.0f, 1.0f, 1.0f};

    static void Describe(host::Describer<TeachPrompt>& d);

    void OnStart() override;
    void OnFrame() override;

    bool Done() const { return done_; }
    bool Showing() const { return showing_; }

  private:
    bool DoneNow(const player::Player* hero) const;
    void Show(host::InputKind kind);
    void Hide();

    bool done_ = false;
    bool showing_ = false;
    host::InputKind shownKind_ = host::InputKind::Touch;
};

}  // namespace level

template <>
struct host::EnumNames<level::Lesson> {
    static constexpr bool kHas = true;
    static constexpr const char* names[] = {"Run", "Jump", "Shoot", "Auto", "Bounce"};
};
