// Reading the advertising settings file.
#include "ads/AdsSettings.h"

#include <fstream>
#include <sstream>

#include "ads/RemotePayload.h"
#include "host/scene/Assets.h"

namespace ads {

namespace {

// Turns a JSON text into an AdsSettings that starts with its built-in values and is overwritten
// key by key, so a bad value leaves the others in place. Load reads the file and hands its text to
// Parse, which takes the text settings from a table and the testAds values one by one. Reader
// checks kinds and ranges, collects the messages, and changes an output only when the value
// passes.
class Reader {
  public:
    Reader(std::string name, std::vector<std::string>* problems) : name_(std::move(name)), problems_(problems) {}

    // The checks report through here, so a null list silences the messages without changing what
    // is read.
    void Problem(const std::string& where, const std::string& what) {
        if (problems_) problems_->push_back(name_ + ": " + where + " " + what);
    }
    // A missing key is no problem and leaves out as it was; an empty text is still a text and
    // replaces the built-in value.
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
        // Both ends of the range are accepted. A fill of 1.5 against 0 to 1 is reported as
        // "testAds.0.fill must be a number from 0 to 1", and the default 1.0 stays.
        if (!it->is_number() || it->get<double>() < lo || it->get<double>() > hi) {
            std::ostringstream range;
            range << "must be a number from " << lo << " to " << hi << "; the built-in value stays";
            return Problem(where + "." + key, range.str());
        }
        out = it->get<double>();
    }
    // Null stands for a missing section and for one of the wrong kind, but only the second is
    // reported. The pointer leads into root, so root must outlive it.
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

// The path also serves as the name that begins each message.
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
    // A text such as [] parses but is refused here, because the lookups below need an object.
    if (!root || !root->is_object()) {
        r.Problem("the file",
                  (root ? std::string("is not a JSON object") : "is " + error) + "; built-in settings are used");
        return s;
    }
    struct Text {
        const char* section;
        const char* key;
        std::string AdsSettings::*field;
    };
    // One row per text setting drives both the search for unknown names and the reading. A section
    // new to this table must also join the list in the loop below, or it would pass as known and
    // never be read.
    static const Text kTexts[] = {
        {"remoteConfig", "urlDatabase", &AdsSettings::urlDatabase},
        {"network0", "appId", &AdsSettings::appId},
        {"network0", "idBanner", &AdsSettings::idBanner0},
        {"network0", "idFull", &AdsSettings::idFull0},
        {"network0", "idReward", &AdsSettings::idReward0},
        {"network1", "idBanner", &AdsSettings::idBanner1},
        {"network1", "idFull", &AdsSettings::idFull1},
        {"network1", "idReward", &AdsSettings::idReward1},
        {"network2", "gameId", &AdsSettings::gameId},
        {"network3", "NETWORK_ID_APP", &AdsSettings::NETWORK_ID_APP},
        {"network3", "NETWORK_DEFAULT", &AdsSettings::NETWORK_DEFAULT},
        {"network3", "NETWORK_FULL", &AdsSettings::NETWORK_FULL},
        {"network3", "NETWORK_REWARD", &AdsSettings::NETWORK_REWARD},
    };
    for (const auto& [key, value] : root->items()) {
        // The testAds section holds nested objects and has no row in the table, so it is let
        // through by name.
        bool known = key == "testAds";
        for (const Text& t : kTexts) known = known || key == t.section;
        if (!known) r.Problem("\"" + key + "\"", "is not a setting; it is ignored");
    }
    for (const char* section : {"remoteConfig", "network0", "network1", "network2", "network3"}) {
        const nlohmann::json* n = r.Section(*root, section);
        if (!n) continue;
        for (const auto& [key, value] : n->items()) {
            bool known = false;
            // Section and key must both match, since network0 and network1 share keys such as
            // idBanner. The string_view makes the section test compare characters, not addresses.
            for (const Text& t : kTexts) known = known || (t.section == std::string_view(section) && key == t.key);
            if (!known) r.Problem(std::string(section) + "." + key, "is not a setting; it is ignored");
        }
        for (const Text& t : kTexts)
            if (t.section == std::string_view(section)) r.Text(*n, section, t.key, s.*t.field);
    }
    if (const nlohmann::json* t = r.Section(*root, "testAds")) {
        r.Unknown(*t, "testAds", {"0", "1", "2", "3"});
        for (int i = 0; i < 4; ++i) {
            std::string key = std::to_string(i);
            const nlohmann::json* n = r.Section(*t, key.c_str());
            if (!n) continue;
            std::string where = "testAds." + key;
            r.Unknown(*n, where, {"fill", "latencySeconds", "failText", "videoSeconds"});
            // This refers into s, so each accepted value lands in the returned settings and the
            // others keep their defaults.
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
