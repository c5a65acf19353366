// Filling the level-complete panel.
#include "level/CompletePanel.h"

#include <string>

#include "host/scene/GameObject.h"
#include "host/ui/UiImage.h"
#include "host/ui/UiText.h"

namespace level {

// Turns one level result into what the panel displays: Describe exposes the references by name,
// and Show writes the texts, tints the stars and switches two objects. Show tests each reference
// first, so an unset one is skipped and the rest still fill.
void CompletePanel::Describe(host::Describer<CompletePanel>& d) {
    d.Field("textTime", &CompletePanel::textTime);
    d.Field("textKills", &CompletePanel::textKills);
    d.Field("textCoins", &CompletePanel::textCoins);
    d.Field("textLivesLost", &CompletePanel::textLivesLost);
    d.Field("stars", &CompletePanel::stars);
    d.Field("textPar", &CompletePanel::textPar);
    d.Field("newBest", &CompletePanel::newBest);
    d.Field("buttonNextLevel", &CompletePanel::buttonNextLevel);
    d.Field("colorStarMissed", &CompletePanel::colorStarMissed);
}

void CompletePanel::Show(const LevelResult& result, float par, bool nextOpen, bool best) {
    if (textTime) textTime->SetText("TIME " + ClockText(result.seconds));
    if (textKills) textKills->SetNumber(result.kills, "ENEMIES ");
    if (textCoins) textCoins->SetNumber(result.coins, "COINS ");
    if (textLivesLost) textLivesLost->SetNumber(result.livesLost, "LIVES LOST ");
    if (textPar) textPar->SetText(par > 0.0f ? "IN " + ClockText(par) : std::string("NO PAR"));
    // Each star stands for its own feat, so the one lit is the one earned, not the first few.
    const bool earned[3] = {true, result.livesLost == 0, par > 0.0f && result.seconds <= par};
    // Both limits matter: the list may hold fewer than three stars, and a fourth has no entry in
    // earned. With one life lost and 50 s against a par of 60, stars 0 and 2 light.
    for (size_t i = 0; i < stars.size() && i < 3; ++i) {
        if (stars[i]) stars[i]->color = earned[i] ? host::Color{1.0f, 1.0f, 1.0f, 1.0f} : colorStarMissed;
    }
    if (newBest) newBest->SetActive(best);
    // Set either way, so an earlier call's state doesn't linger.
    if (buttonNextLevel) buttonNextLevel->SetActive(nextOpen);
}

RIVET_COMPONENT(CompletePanel)

}  // namespace level
