// What the social network's SDK offers the game: initialisation and the report that the
// app was activated (its install and engagement statistics).
#pragma once

#include <functional>

namespace ads {

class SocialSdk {
  public:
    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> done) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace ads
