// What network "3"'s SDK offers: one initialisation with the app's placements, loads per
// placement, and three events (initialised; a placement's playability; an advertisement
// finished, with whether the view was completed). Events may arrive on any thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ads::sdk3 {

struct Events {
    std::function<void()> initialized;
    std::function<void(const std::string& placementId, bool ready)> playability;
    std::function<void(const std::string& placementId, bool completedView)> finished;
};

class Sdk {
  public:
    virtual ~Sdk() = default;
    virtual void Subscribe(Events events) = 0;
    virtual void Init(const std::string& appId, const std::vector<std::string>& placements) = 0;
    virtual void LoadAd(const std::string& placementId) = 0;
    virtual bool IsAdvertAvailable(const std::string& placementId) const = 0;
    virtual void PlayAd(const std::string& placementId) = 0;
};

}  // namespace ads::sdk3
