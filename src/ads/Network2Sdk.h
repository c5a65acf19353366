// What network "2"'s SDK offers: named placements that it loads by itself, a readiness
// test and a show with a result callback (finished, skipped or failed).
#pragma once

#include <functional>
#include <string>

namespace ads::sdk2 {

enum class ShowResult { Finished, Skipped, Failed };

class Advertisement {
  public:
    virtual ~Advertisement() = default;
    virtual bool IsSupported() const = 0;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    /// `result` is called once when the advertisement ends; it may arrive on any thread.
    virtual void Show(const std::string& placementId, std::function<void(ShowResult)> result) = 0;
};

}  // namespace ads::sdk2
