// The advertising orders from the remote realtime database: one read of the node
// game_config/android at start, then every change of it, through RemoteConfigClient.
// Until a remote order arrives, and whenever none can be had, the built-in orders stand.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/RemotePayload.h"
#include "foundation/Singleton.h"
#include "host/scene/Reflection.h"

namespace ads {

class RemoteConfigClient;

class RemoteConfigManager final : public foundation::PersistentSingleton<RemoteConfigManager> {
  public:
    /// What the database check found: whether the client could start.
    enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableOther };

    /// Interstitial order: network codes, first to last.
    std::vector<std::string> arrStringFull{"1", "0"};
    /// Rewarded-video order.
    std::vector<std::string> arrStringReward{"2", "0"};
    /// Database address; empty in the scene takes the settings file's (and --remote-config overrides both).
    std::string urlDatabase;
    std::string string1 = "game_config";
    std::string string2 = "android";
    std::string keyFull = "step_show_ads_new";
    std::string keyReward = "step_show_gift_new";
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;

    static void Describe(host::Describer<RemoteConfigManager>& d);

    RemoteConfigManager();
    ~RemoteConfigManager() override;
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    /// Sets both orders back to the built-in ones.
    void UseBuiltInOrders();
    /// Reads both orders out of a value of the node (the one read logs the new interstitial order).
    void ApplyNode(const nlohmann::json& node, bool log);
    /// Takes the orders an update found; an order it lacks keeps its value.
    void ApplyOrders(remote::Orders orders, bool log);

    /// Changes seen since start, and the stream's connections (diagnostics, tests).
    int changesApplied = 0;
    int StreamConnects() const;

  private:
    std::unique_ptr<RemoteConfigClient> client_;
    bool started_ = false;
    bool warnedMalformed_ = false;
    bool remoteOrders_ = false;  ///< an order from the database has been taken
};

}  // namespace ads
