// The remote ad order. The client's workers never touch this component: the frame
// handler takes what they found and replaces each order as a whole, so a request of
// the ad service always walks one complete order.
#include "ads/RemoteConfigManager.h"

#include <nlohmann/json.hpp>

#include "ads/AdsSettings.h"
#include "ads/RemoteConfigClient.h"
#include "ads/RemotePayload.h"
#include "host/app/Application.h"
#include "host/core/Log.h"

namespace ads {

void RemoteConfigManager::Describe(host::Describer<RemoteConfigManager>& d) {
    d.Field("arrStringFull", &RemoteConfigManager::arrStringFull);
    d.Field("arrStringReward", &RemoteConfigManager::arrStringReward);
    d.Field("urlDatabase", &RemoteConfigManager::urlDatabase);
    d.Field("string1", &RemoteConfigManager::string1);
    d.Field("string2", &RemoteConfigManager::string2);
    d.Field("keyFull", &RemoteConfigManager::keyFull);
    d.Field("keyReward", &RemoteConfigManager::keyReward);
}

RemoteConfigManager::RemoteConfigManager() = default;
RemoteConfigManager::~RemoteConfigManager() = default;

void RemoteConfigManager::OnCreate() {
    RegisterPersistent();
}

void RemoteConfigManager::OnStart() {
    if (started_ || Instance() != this) return;
    started_ = true;
    // The command line's address comes first (as a database SDK's own options would), then
    // the scene's, then the settings file's.
    const host::RunOptions* run = host::CurrentRunOptions();
    if (run && run->remoteConfigGiven) {
        urlDatabase = run->remoteConfig;
    } else if (urlDatabase.empty()) {
        urlDatabase = AdsSettings::Load(AdsSettings::DefaultPath()).urlDatabase;
    }
    RemoteConfigClient::Options o;
    o.url = urlDatabase;
    o.nodePath = string1 + "/" + string2;
    o.keyFull = keyFull;
    o.keyReward = keyReward;
    client_ = std::make_unique<RemoteConfigClient>();
    std::string why;
    if (!client_->Start(o, &why)) {
        dependencyStatus =
            urlDatabase.empty() ? DependencyStatus::UnavailableDisabled : DependencyStatus::UnavailableInvalid;
        if (!urlDatabase.empty()) host::Log::Write("remote ad order: " + why + "; the built-in orders stay");
        client_.reset();
        UseBuiltInOrders();
        return;
    }
    dependencyStatus = DependencyStatus::Available;
}

void RemoteConfigManager::OnDestroy() {
    client_.reset();
}

void RemoteConfigManager::UseBuiltInOrders() {
    arrStringFull = {"1", "0"};
    arrStringReward = {"2", "0"};
}

void RemoteConfigManager::ApplyNode(const nlohmann::json& node, bool log) {
    ApplyOrders(remote::ReadOrders(node, keyFull, keyReward), log);
}

void RemoteConfigManager::ApplyOrders(remote::Orders o, bool log) {
    if (o.full) remoteOrders_ = true;
    if (o.full) {
        arrStringFull = std::move(*o.full);
        if (log) {
            for (const std::string& e : arrStringFull) host::Log::Write("===ZQ: " + e);
        }
    }
    if (o.reward) arrStringReward = std::move(*o.reward);
}

void RemoteConfigManager::OnFrame() {
    if (!client_) return;
    static thread_local std::vector<RemoteConfigClient::Message> mail;
    if (!client_->Poll(mail)) return;
    using Kind = RemoteConfigClient::Message::Kind;
    for (RemoteConfigClient::Message& m : mail) {
        switch (m.kind) {
            case Kind::ReadDone:
                ApplyOrders(std::move(m.orders), true);
                ++changesApplied;
                break;
            case Kind::ReadFailed:
                // The stream may have been quicker: the orders it brought are still the database's.
                if (remoteOrders_) {
                    host::Log::Write("remote ad order: the read failed (" + m.error +
                                     "); the orders from the change stream stay");
                } else {
                    host::Log::Write("remote ad order: the read failed (" + m.error + "); the built-in orders stay");
                    UseBuiltInOrders();
                }
                break;
            case Kind::Changed:
                ApplyOrders(std::move(m.orders), false);
                ++changesApplied;
                break;
            case Kind::DatabaseError:
                break;  // the orders stay as they are
            case Kind::StreamDropped:
                // A flaky line would fill the log: say once that the stream had trouble.
                if (!warnedMalformed_) {
                    host::Log::Write("remote ad order: the change stream had trouble (" + m.error +
                                     "); it reconnects and the current orders stay");
                    warnedMalformed_ = true;
                }
                break;
        }
    }
    mail.clear();
}

int RemoteConfigManager::StreamConnects() const {
    return client_ ? client_->StreamConnects() : 0;
}

RIVET_COMPONENT(RemoteConfigManager)

}  // namespace ads
