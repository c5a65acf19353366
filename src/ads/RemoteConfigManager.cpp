// Registration of the remote configuration's place holder.
#include "ads/RemoteConfigManager.h"

namespace ads {

RIVET_COMPONENT(RemoteConfigManager)

}  // namespace ads
