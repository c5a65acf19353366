// The test advertisements' overlay, built from interface elements at start so that it
// needs no assets of its own and works in every scene the ad service survives into.
#include "ads/TestAdsOverlay.h"

#include <cmath>

#include "ads/AdsManager.h"
#include "ads/TestAdsScreen.h"
#include "host/core/Input.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/ui/UiButton.h"
#include "host/ui/UiImage.h"
#include "host/ui/UiText.h"

namespace ads {

using host::Color;
using Anchor = host::UiElement::Anchor;

namespace {

// Above every game panel.
constexpr int kBannerOrder = 9000;
constexpr int kScreenOrder = 9500;

// Indexed by a network number masked with 3, so the table must keep four entries.
constexpr Color kNetworkColours[4] = {
    {0.09f, 0.55f, 0.58f, 1.0f},  // 0: teal
    {0.93f, 0.55f, 0.13f, 1.0f},  // 1: amber
    {0.45f, 0.33f, 0.80f, 1.0f},  // 2: violet
    {0.80f, 0.22f, 0.36f, 1.0f},  // 3: crimson
};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kTag{1.0f, 0.86f, 0.2f, 1.0f};

Color Darker(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Looked up afresh at each use, so no pointer outlives the manager. It is null while there is no
// manager, and callers have to allow for that.
TestAdsScreen* Screen() {
    AdsManager* ads = AdsManager::Instance();
    return ads ? ads->Screen() : nullptr;
}

}  // namespace

// These names must match the operation strings OnCreate passes to Button, since a click finds its
// method by name.
void TestAdsOverlay::Describe(host::Describer<TestAdsOverlay>& d) {
    d.Operation("Close", &TestAdsOverlay::Close);
    d.Operation("Skip", &TestAdsOverlay::Skip);
}

host::GameObject* TestAdsOverlay::Panel(const char* name, host::GameObject* parent, Anchor anchor, float x, float y,
                                        float w, float h, Color color, int order) {
    host::GameObject* o = host::World::Current().CreateObject(name, parent);
    o->SetLocalPosition(host::Vec3{x, y, 0.0f});
    auto* image = o->AddComponent<host::UiImage>();
    image->anchor = anchor;
    image->size = {w, h};
    image->color = color;
    image->order = order;
    return o;
}

host::UiText* TestAdsOverlay::Label(const char* name, host::GameObject* parent, Anchor anchor, float x, float y,
                                    float size, Color color) {
    host::GameObject* o = host::World::Current().CreateObject(name, parent);
    o->SetLocalPosition(host::Vec3{x, y, 0.0f});
    auto* text = o->AddComponent<host::UiText>();
    text->anchor = anchor;
    text->fontSize = size;
    text->color = color;
    text->size = {0.0f, 0.0f};
    return text;
}

host::UiButton* TestAdsOverlay::Button(const char* name, host::GameObject* parent, Anchor anchor, float x, float y,
                                       float w, float h, Color color, const char* caption, const char* operation) {
    host::GameObject* o = host::World::Current().CreateObject(name, parent);
    o->SetLocalPosition(host::Vec3{x, y, 0.0f});
    auto* b = o->AddComponent<host::UiButton>();
    b->anchor = anchor;
    b->size = {w, h};
    b->color = color;
    // The click is bound to the overlay's own object, not to the button's, because that is where
    // the component with Close and Skip lives.
    host::UiBinding call;
    call.target = gameObject;
    call.component = "TestAdsOverlay";
    call.operation = operation;
    b->onClick.push_back(call);
    host::UiText* text = Label("Caption", o, Anchor::Center, 0.0f, 0.0f, h * 0.5f, kWhite);
    text->SetText(caption);
    return b;
}

// Builds both trees once and keeps references to the parts that change; afterwards Refresh only
// switches them on and off and updates their contents. The banner and the screen both start
// hidden, so nothing shows until Refresh finds an advertisement.
void TestAdsOverlay::OnCreate() {
    // The banner strip: the 468 x 60 full banner, which leaves the corners' buttons clear.
    host::GameObject* b =
        Panel("AdBanner", gameObject, Anchor::Bottom, 0.0f, 32.0f, 456.0f, 64.0f, kNetworkColours[1], kBannerOrder);
    banner_ = b;
    bannerImage_ = b->GetComponent<host::UiImage>();
    // A test banner leads nowhere, so it lets presses through to controls it overlaps.
    bannerImage_->raycastTarget = false;
    Label("Tag", b, Anchor::Left, 58.0f, 0.0f, 24.0f, kTag)->SetText("TEST AD");
    bannerLabel_ = Label("Label", b, Anchor::Center, 55.0f, 11.0f, 20.0f, kWhite);
    bannerDetail_ = Label("Detail", b, Anchor::Center, 55.0f, -14.0f, 15.0f, kWhite);
    b->SetActive(false);

    // The full-screen advertisement: it covers the game and takes every pointer.
    host::GameObject* s =
        Panel("AdScreen", gameObject, Anchor::Fill, 0.0f, 0.0f, 0.0f, 0.0f, {0.03f, 0.04f, 0.07f, 0.97f}, kScreenOrder);
    screen_ = s;
    host::GameObject* card = Panel("AdCard", s, Anchor::Center, 0.0f, 0.0f, 1000.0f, 560.0f, kNetworkColours[0]);
    card_ = card->GetComponent<host::UiImage>();
    Label("Tag", card, Anchor::Top, 0.0f, -70.0f, 52.0f, kTag)->SetText("TEST ADVERTISEMENT");
    adLabel_ = Label("Label", card, Anchor::Top, 0.0f, -130.0f, 26.0f, kWhite);
    message_ = Label("Message", card, Anchor::Center, 0.0f, 10.0f, 34.0f, kWhite);
    host::GameObject* bar =
        Panel("AdProgress", card, Anchor::Center, 0.0f, -60.0f, 720.0f, 26.0f, {0.0f, 0.0f, 0.0f, 0.45f});
    progress_ = bar;
    // Fills the whole bar; Refresh shows progress through its fillAmount, not its size.
    progressFill_ = Panel("Fill", bar, Anchor::Fill, 0.0f, 0.0f, 0.0f, 0.0f, {0.35f, 0.95f, 0.45f, 1.0f})
                        ->GetComponent<host::UiImage>();
    close_ = Button("AdClose", card, Anchor::TopRight, -95.0f, -45.0f, 170.0f, 60.0f, {0.85f, 0.2f, 0.2f, 1.0f},
                    "CLOSE  X", "Close");
    skip_ = Button("AdSkip", card, Anchor::BottomRight, -120.0f, 55.0f, 200.0f, 64.0f, {0.15f, 0.15f, 0.2f, 1.0f},
                   "SKIP  >>", "Skip");
    Label("Hint", card, Anchor::BottomLeft, 330.0f, 40.0f, 20.0f, {1.0f, 1.0f, 1.0f, 0.8f})
        ->SetText("Esc / pad B: skip or close   Enter, Space / pad A: close");
    s->SetActive(false);
}

void TestAdsOverlay::OnDestroy() {
    // The hold is set on the host's input, not on this component, so it would outlast the overlay
    // and leave the game without keys. It is lifted only if this overlay set it.
    if (holding_) host::Input::SetHeld(false);
    holding_ = false;
}

// Both the button and the keys end up here, so the condition is tested here and not left to the
// button's visibility. Enter during an unfinished video therefore does nothing.
void TestAdsOverlay::Close() {
    TestAdsScreen* screen = Screen();
    if (screen && screen->Finished()) screen->Close();
}

// The counterpart of Close: it acts only on a video that is still running. Both call the screen's
// Close, and the conditions exclude each other, so for a given state at most one of them has an
// effect.
void TestAdsOverlay::Skip() {
    TestAdsScreen* screen = Screen();
    if (screen && screen->Current() && screen->Current()->video && !screen->Finished()) screen->Close();
}

// The order matters: release the hold of an advertisement that has gone, advance the clock, read
// the keys, then redraw. A key thus acts on the state after this frame's time has been counted,
// and Refresh shows the result in the same frame.
void TestAdsOverlay::OnFrame() {
    TestAdsScreen* screen = Screen();
    double now = host::World::Current().realTime;
    // A negative last time marks the first frame, which counts as zero seconds instead of the
    // whole time the host has been running. The time is stored before the check for a screen, so a
    // spell without one is not added later as a single jump.
    double elapsed = lastRealTime_ < 0.0 ? 0.0 : now - lastRealTime_;
    lastRealTime_ = now;
    if (!screen) return;
    // The game gets its keys back a frame after the advertisement went, so the press that
    // closed it does not also reach a menu or the hero.
    if (holding_ && !screen->Current()) {
        host::Input::SetHeld(false);
        holding_ = false;
    }
    // The video's clock is the host's real-time clock, not game time: the buy-life panel pauses
    // the game behind it. Headless it moves one frame length a frame, so replays count alike.
    screen->Advance(elapsed);
    if (screen->Current()) {
        using host::Input;
        using host::Key;
        using host::Nav;
        // The raw reads are used because this overlay itself holds the game's input while an
        // advertisement shows. Cancel keys close a finished advertisement and otherwise try to
        // skip it, which has no effect unless it is a video.
        if (Input::GetKeyDownRaw(Key::Escape) || Input::GetKeyDownRaw(Key::Back) || Input::GetNavDownRaw(Nav::Cancel)) {
            if (screen->Finished()) {
                Close();
            } else {
                Skip();
            }
        } else if (Input::GetKeyDownRaw(Key::Space) || Input::GetKeyDownRaw(Key::Up) ||
                   Input::GetNavDownRaw(Nav::Submit)) {
            Close();
        }
    }
    Refresh();
}

// Needs a screen to exist and does not test for it; OnFrame returns earlier when there is none.
void TestAdsOverlay::Refresh() {
    TestAdsScreen* screen = Screen();
    const TestFullScreenAd* ad = screen->Current();
    bool full = ad != nullptr;
    // Runs once when an advertisement appears, not each frame: holding_ stays true until OnFrame
    // or OnDestroy lifts the hold. If another advertisement follows before then, the hold simply
    // carries on.
    if (full && !holding_) {
        // Buttons held down when the advertisement opened would stay held behind it.
        host::UiInput::ReleaseAll();
        host::Input::SetHeld(true);
        holding_ = true;
    }
    if (screen_->ActiveSelf() != full) screen_->SetActive(full);
    if (full) {
        // The address only tells one advertisement from the next and is never read through.
        // Resetting the seconds to -1 makes the countdown text be written again, even if the new
        // video starts at the number the last one stopped at.
        if (shownAd_ != ad) {
            shownAd_ = ad;
            shownSeconds_ = -1;
            // The mask keeps the index inside the table: network 5 gives 5 & 3 = 1, amber.
            card_->color = Darker(kNetworkColours[ad->network & 3], 0.8f);
            adLabel_->SetText(ad->label);
            if (!ad->video) message_->SetText("a network's full-screen ad would show here");
        }
        bool finished = screen->Finished();
        if (close_->gameObject->ActiveSelf() != finished) close_->gameObject->SetActive(finished);
        // The same conditions as in Close and Skip, so a button is visible only while pressing it
        // would work, and the two never show together.
        bool skippable = ad->video && !finished;
        if (skip_->gameObject->ActiveSelf() != skippable) skip_->gameObject->SetActive(skippable);
        if (progress_->ActiveSelf() != ad->video) progress_->SetActive(ad->video);
        if (ad->video) {
            // The bar shows the part already watched: with 12 of 30 seconds left it is 1 - 12/30 =
            // 0.6. A video of zero length gets a full bar, which also avoids dividing by zero.
            progressFill_->fillAmount =
                ad->seconds > 0.0 ? static_cast<float>(1.0 - screen->Remaining() / ad->seconds) : 1.0f;
            // Rounded up, so 0.2 seconds left still reads 1 and the text for a finished video
            // waits until nothing remains. The text is rewritten only when the whole number
            // changes, not each frame.
            int seconds = static_cast<int>(std::ceil(screen->Remaining()));
            if (seconds != shownSeconds_) {
                shownSeconds_ = seconds;
                if (seconds > 0) {
                    message_->SetNumber(seconds, "rewarded video: reward in ");
                } else {
                    message_->SetText("watched to the end: close to collect");
                }
            }
        }
    } else {
        // Forgotten as soon as nothing shows, so a later advertisement at the same address still
        // counts as new and gets its label and colour.
        shownAd_ = nullptr;
    }
    // Handled apart from the full-screen advertisement, so both can be active at once. The texts
    // are compared by content, so a banner whose wording changes in place is still redrawn, while
    // unchanged text is not set again.
    const TestBanner* b = screen->VisibleBanner();
    bool bannerShown = b != nullptr;
    if (banner_->ActiveSelf() != bannerShown) banner_->SetActive(bannerShown);
    if (b) {
        bannerImage_->color = kNetworkColours[b->network & 3];
        if (bannerLabel_->text != b->label) bannerLabel_->SetText(b->label);
        if (bannerDetail_->text != b->detail) bannerDetail_->SetText(b->detail);
    }
}

RIVET_COMPONENT(TestAdsOverlay)

}  // namespace ads
