// The level-complete panel's result: the time, kills, coins taken and lives lost of this clear,
// the stars they earned (each with what earns it), and NEXT LEVEL only where a next level exists.
#pragma once

#include <vector>

#include "host/core/Math.h"
#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"
#include "level/LevelResult.h"

namespace host {
class UiImage;
class UiText;
}  // namespace host

namespace level {

class CompletePanel final : public host::Component {
  public:
    /// The figures. Scene data.
    host::Ref<host::UiText> textTime;
    host::Ref<host::UiText> textKills;
    host::Ref<host::UiText> textCoins;
    host::Ref<host::UiText> textLivesLost;
    /// The three stars: cleared, no life lost, within par. Scene data.
    std::vector<host::Ref<host::UiImage>> stars;
    /// The third star's caption, which names the par time. Scene data.
    host::Ref<host::UiText> textPar;
    /// Shown when this clear beat a stored best. Scene data, may be absent.
    host::Ref<host::GameObject> newBest;
    /// Hidden on the last level. Scene data.
    host::Ref<host::GameObject> buttonNextLevel;
    /// A star not earned.
    host::Color colorStarMissed{0.16f, 0.18f, 0.26f, 1.0f};

    static void Describe(host::Describer<CompletePanel>& d);

    /// Fills the panel; `par` in seconds (0: none), `nextOpen` whether NEXT LEVEL leads anywhere.
    void Show(const LevelResult& result, float par, bool nextOpen, bool best);
};

}  // namespace level
