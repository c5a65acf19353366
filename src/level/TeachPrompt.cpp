// Showing a lesson where it is needed, in the player's own input, until it is done.
#include "level/TeachPrompt.h"

#include "host/scene/GameObject.h"
#include "host/store/Settings.h"
#include "host/ui/UiImage.h"
#include "host/ui/UiText.h"
#include "player/Player.h"
#include "weapons/GunPlay.h"

namespace level {

namespace {

// The actions whose keys a lesson shows: two for running, one for the rest (the pad is run onto).
struct Glyphs {
    host::Action actions[2];
    int count;
};
Glyphs GlyphsOf(Lesson lesson) {
    switch (lesson) {
        case Lesson::Run:
            return {{host::Action::Left, host::Action::Right}, 2};
        case Lesson::Jump:
            return {{host::Action::Jump, host::Action::Jump}, 1};
        case Lesson::Shoot:
            return {{host::Action::Shoot, host::Action::Shoot}, 1};
        case Lesson::Auto:
            return {{host::Action::Auto, host::Action::Auto}, 1};
        case Lesson::Bounce:
            break;
    }
    return {{host::Action::Right, host::Action::Right}, 1};
}

// Room for any caption and key name, made at the start: showing a prompt mid-level allocates nothing.
constexpr size_t kTextRoom = 64;

}  // namespace

void TeachPrompt::Describe(host::Describer<TeachPrompt>& d) {
    d.Field("lesson", &TeachPrompt::lesson);
    d.Field("doneKey", &TeachPrompt::doneKey).Required();
    d.Field("fromX", &TeachPrompt::fromX);
    d.Field("toX", &TeachPrompt::toX);
    d.Field("caption", &TeachPrompt::caption);
    d.Field("box", &TeachPrompt::box).Required();
    d.Field("textCaption", &TeachPrompt::textCaption).Required();
    d.Field("glyphs", &TeachPrompt::glyphs);
    d.Field("glyphTexts", &TeachPrompt::glyphTexts);
    d.Field("spriteKey", &TeachPrompt::spriteKey);
    d.Field("spritePad", &TeachPrompt::spritePad);
    d.Field("spritesTouch", &TeachPrompt::spritesTouch);
    d.Field("colorOnKey", &TeachPrompt::colorOnKey);
    d.Field("colorOnPad", &TeachPrompt::colorOnPad);
}

void TeachPrompt::OnStart() {
    done_ = host::Settings::GetInt(doneKey, 0) == 1;
    host::Settings::Reserve(doneKey);
    textCaption->text.reserve(kTextRoom);
    for (const auto& t : glyphTexts) {
        if (t) t->text.reserve(kTextRoom);
    }
}

bool TeachPrompt::DoneNow(const player::Player* hero) const {
    if (!hero) return false;
    switch (lesson) {
        case Lesson::Run:
            return hero->isLeft || hero->isRight;
        case Lesson::Jump:
            return hero->jumpsTaken > 0;
        case Lesson::Shoot:
            return hero->gunPlay && hero->gunPlay->isFiring && !hero->checkAutoFiring;
        case Lesson::Auto:
            return hero->checkAutoFiring;
        case Lesson::Bounce:
            return hero->padBounces > 0;
    }
    return false;
}

void TeachPrompt::OnFrame() {
    if (done_) return;
    // The bot's play is nobody's lesson: nothing shows and nothing is remembered.
    if (host::Input::Driven()) {
        if (showing_) Hide();
        return;
    }
    // A level lays a prompt at each lesson's place, and a long one many: each asks for the hero once.
    const player::Player* hero = player::Player::Instance();
    if (DoneNow(hero)) {
        done_ = true;
        host::Settings::SetInt(doneKey, 1);
        if (showing_) Hide();
        return;
    }
    const float x = hero ? hero->gameObject->Position().x : fromX - 1.0f;
    if (x < fromX || x > toX) {
        if (showing_) Hide();
        return;
    }
    const host::InputKind kind = host::Input::LastKind();
    if (!showing_ || kind != shownKind_) Show(kind);
}

void TeachPrompt::Show(host::InputKind kind) {
    showing_ = true;
    shownKind_ = kind;
    const Glyphs g = GlyphsOf(lesson);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (!glyphs[i]) continue;
        const bool used = static_cast<int>(i) < g.count;
        glyphs[i]->gameObject->SetActive(used);
        if (!used) continue;
        host::UiText* name = i < glyphTexts.size() ? glyphTexts[i].Get() : nullptr;
        if (kind == host::InputKind::Touch) {
            if (i < spritesTouch.size() && spritesTouch[i]) glyphs[i]->sprite = spritesTouch[i];
            if (name) name->SetText("");
            continue;
        }
        const host::Device device = kind == host::InputKind::Keys ? host::Device::Keyboard : host::Device::Pad;
        glyphs[i]->sprite = device == host::Device::Keyboard ? spriteKey : spritePad;
        if (!name) continue;
        name->SetText(host::Input::CodeName(device, host::Input::Binding(g.actions[i], device)));
        name->color = device == host::Device::Keyboard ? colorOnKey : colorOnPad;
    }
    textCaption->SetText(caption);
    box->SetActive(true);
}

void TeachPrompt::Hide() {
    showing_ = false;
    box->SetActive(false);
}

RIVET_COMPONENT(TeachPrompt)

}  // namespace level
