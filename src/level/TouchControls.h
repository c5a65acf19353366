// The level's on-screen controls stand over the ground lane: enemies, the hero's feet in an arena
// and the bosses pass under them. Once keys or a pad are used they are not drawn, and the first
// touch (or click) brings them back. Hidden, they still take presses: that first touch works as
// well as it shows them. Put it on the object that holds the controls.
#pragma once

#include <vector>

#include "host/core/Input.h"
#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"

namespace host {
class UiImage;
}

namespace level {

class TouchControls final : public host::Component {
  public:
    static void Describe(host::Describer<TouchControls>& d);

    void OnStart() override;
    void OnFrame() override;

    bool Shown() const { return shown_; }

  private:
    void Show(bool shown);

    std::vector<host::Ref<host::UiImage>> images_;
    std::vector<float> alphas_;
    bool shown_ = true;
};

}  // namespace level
