// Network "2".
#include "ads/AdsNetwork2.h"

#include "ads/AdsManager.h"
#include "ads/AdsSettings.h"
#include "ads/MainLoopQueue.h"

namespace ads {

// Shows the two placements when the SDK reports them ready and returns false otherwise; nothing is
// loaded from here.
AdsNetwork2::AdsNetwork2(AdsManager& service, MainLoopQueue& queue, sdk2::Advertisement& sdk, const AdsSettings& s)
    : gameId(s.gameId), service_(service), queue_(queue), sdk_(sdk) {
    if (sdk_.IsSupported()) sdk_.Initialize(gameId, false);
}

bool AdsNetwork2::ShowFullAD() {
    if (!sdk_.IsReady(kPlacementFull)) return false;
    sdk_.Show(kPlacementFull, [](sdk2::ShowResult) {});
    return true;
}

bool AdsNetwork2::ShowRewardedAd() {
    if (!sdk_.IsReady(kPlacementReward)) return false;
    // The result may arrive on any thread, so the queue carries it to the main loop before
    // anything is paid; true means only that Show was called.
    sdk_.Show(kPlacementReward, queue_.OnMainLoop<sdk2::ShowResult>([this](sdk2::ShowResult result) {
        // Skipped or failed videos earn nothing.
        if (result == sdk2::ShowResult::Finished) service_.PayReward();
    }));
    return true;
}

}  // namespace ads
