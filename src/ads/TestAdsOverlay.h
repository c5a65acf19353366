// Draws the test advertisements of this build over the game and lets the player deal
// with them by mouse, touch, keyboard or pad: a labelled banner strip at the bottom, a
// full-screen interstitial with a close button, a rewarded video with a countdown and a
// skip button. While a full-screen one shows, the game's keys and buttons are held.
//
// Keys: escape, back and the pad's B (or start) skip or close; enter, space, up and the
// pad's A close once there is nothing left to watch.
#pragma once

#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"
#include "host/ui/UiElement.h"

namespace host {
class UiButton;
class UiImage;
class UiText;
}  // namespace host

namespace ads {

class TestAdsOverlay final : public host::Component {
  public:
    static void Describe(host::Describer<TestAdsOverlay>& d);

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    /// The close button: ends the advertisement once it may be closed.
    void Close();
    /// The skip button: ends a video before its end (which forfeits what the network says it forfeits).
    void Skip();

  private:
    void Refresh();
    host::GameObject* Panel(const char* name, host::GameObject* parent, host::UiElement::Anchor anchor, float x,
                            float y, float w, float h, host::Color color, int order = 0);
    host::UiText* Label(const char* name, host::GameObject* parent, host::UiElement::Anchor anchor, float x, float y,
                        float size, host::Color color);
    host::UiButton* Button(const char* name, host::GameObject* parent, host::UiElement::Anchor anchor, float x, float y,
                           float w, float h, host::Color color, const char* caption, const char* operation);

    host::Ref<host::GameObject> banner_;
    host::Ref<host::UiImage> bannerImage_;
    host::Ref<host::UiText> bannerLabel_;
    host::Ref<host::UiText> bannerDetail_;
    host::Ref<host::GameObject> screen_;
    host::Ref<host::UiImage> card_;
    host::Ref<host::UiText> adLabel_;
    host::Ref<host::UiText> message_;
    host::Ref<host::GameObject> progress_;
    host::Ref<host::UiImage> progressFill_;
    host::Ref<host::UiButton> close_;
    host::Ref<host::UiButton> skip_;
    bool holding_ = false;
    double lastRealTime_ = -1.0;
    int shownSeconds_ = -1;
    const void* shownAd_ = nullptr;
};

}  // namespace ads
