// Reading the advertising settings file.
#include "ads/AdsSettings.h"

#include <fstream>
#include <sstream>

#include "ads/RemotePayload.h"
#include "host/scene/Assets.h"

namespace ads {

namespace {

class Reader {
  public:
    Reader(std::string name, std::vector<std::string>* problems) : name_(std::move(name)), problems_(problems) {}

    void Problem(const std::string& where, const std::string& what) {
        if (problems_) problems_->push_back(name_ + ": " + where + " " + what);
    }
    void Text(const nlohmann::json& section, const std::string& where, const char* key, std::string& out) {
        auto it = section.find(key);
        if (it == section.end()) return;
        if (!it->is_string()) return Problem(where + "." + key, "must be a text; the built-in value stays");
        out = it->get<std::string>();
    }
    void Number(const nlohmann::json& section, const std::string& where, const char* key, double& out, double lo,
                double hi) {
        auto it = section.find(key);
        if (it == section.end()) return;
        if (!it->is_number() || it->get<double>() < lo || it->get<double>() > hi) {
            std::ostringstream range;
            range << "must be a number from " << lo << " to " << hi << "; the built-in value stays";
            return Problem(where + "." + key, range.str());
        }
        out = it->get<double>();
    }
    const nlohmann::json* Section(const nlohmann::json& root, const char* key) {
        auto it = root.find(key);
        if (it == root.end()) return nullptr;
        if (!it->is_object()) {
            Problem(key, "must be an object; its built-in values stay");
            return nullptr;
        }
        return &*it;
    }
    void Unknown(const nlohmann::json& section, const std::string& where, std::initializer_list<const char*> known) {
        for (const auto& [k, v] : section.items()) {
            bool ok = false;
            for (const char* n : known) ok = ok || k == n;
            if (!ok) Problem(where.empty() ? "\"" + k + "\"" : where + "." + k, "is not a setting; it is ignored");
        }
    }

  private:
    std::string name_;
    std::vector<std::string>* problems_;
};

}  // namespace

std::string AdsSettings::DefaultPath() {
    return host::Assets::Root() + "/config/ads.json";
}

AdsSettings AdsSettings::Load(const std::string& path, std::vector<std::string>* problems) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};  // no file: the built-in values
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, problems);
}

AdsSettings AdsSettings::Parse(const std::string& text, const std::string& name, std::vector<std::string>* problems) {
    AdsSettings s;
    Reader r(name, problems);
    std::string error;
    std::optional<nlohmann::json> root = remote::ParseJson(text, &error);
    if (!root || !root->is_object()) {
        r.Problem("the file",
                  (root ? std::string("is not a JSON object") : "is " + error) + "; built-in settings are used");
        return s;
    }
    r.Unknown(*root, "", {"remoteConfig", "network0", "network1", "network2", "network3", "testAds"});
    if (const nlohmann::json* c = r.Section(*root, "remoteConfig")) {
        r.Unknown(*c, "remoteConfig", {"urlDatabase"});
        r.Text(*c, "remoteConfig", "urlDatabase", s.urlDatabase);
    }
    if (const nlohmann::json* n = r.Section(*root, "network0")) {
        r.Unknown(*n, "network0", {"appId", "idBanner", "idFull", "idReward"});
        r.Text(*n, "network0", "appId", s.appId);
        r.Text(*n, "network0", "idBanner", s.idBanner0);
        r.Text(*n, "network0", "idFull", s.idFull0);
        r.Text(*n, "network0", "idReward", s.idReward0);
    }
    if (const nlohmann::json* n = r.Section(*root, "network1")) {
        r.Unknown(*n, "network1", {"idBanner", "idFull", "idReward"});
        r.Text(*n, "network1", "idBanner", s.idBanner1);
        r.Text(*n, "network1", "idFull", s.idFull1);
        r.Text(*n, "network1", "idReward", s.idReward1);
    }
    if (const nlohmann::json* n = r.Section(*root, "network2")) {
        r.Unknown(*n, "network2", {"gameId"});
        r.Text(*n, "network2", "gameId", s.gameId);
    }
    if (const nlohmann::json* n = r.Section(*root, "network3")) {
        r.Unknown(*n, "network3", {"NETWORK_ID_APP", "NETWORK_DEFAULT", "NETWORK_FULL", "NETWORK_REWARD"});
        r.Text(*n, "network3", "NETWORK_ID_APP", s.NETWORK_ID_APP);
        r.Text(*n, "network3", "NETWORK_DEFAULT", s.NETWORK_DEFAULT);
        r.Text(*n, "network3", "NETWORK_FULL", s.NETWORK_FULL);
        r.Text(*n, "network3", "NETWORK_REWARD", s.NETWORK_REWARD);
    }
    if (const nlohmann::json* t = r.Section(*root, "testAds")) {
        r.Unknown(*t, "testAds", {"0", "1", "2", "3"});
        for (int i = 0; i < 4; ++i) {
            std::string key = std::to_string(i);
            const nlohmann::json* n = r.Section(*t, key.c_str());
            if (!n) continue;
            std::string where = "testAds." + key;
            r.Unknown(*n, where, {"fill", "latencySeconds", "failText", "videoSeconds"});
            TestAdsBehaviour& b = s.testAds[static_cast<size_t>(i)];
            r.Number(*n, where, "fill", b.fill, 0.0, 1.0);
            r.Number(*n, where, "latencySeconds", b.latencySeconds, 0.0, 60.0);
            r.Text(*n, where, "failText", b.failText);
            r.Number(*n, where, "videoSeconds", b.videoSeconds, 0.5, 120.0);
        }
    }
    return s;
}

}  // namespace ads
