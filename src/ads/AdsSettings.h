// The advertising settings a user or a release can change without rebuilding: the
// database address, every network's identifiers, and how the test advertisements of
// this desktop build behave. They live in assets/config/ads.json; a missing file or key
// keeps the built-in value, and anything wrong is reported in one message per problem.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace ads {

/// How a network's test advertisements behave (no real network serves this build).
struct TestAdsBehaviour {
    double fill = 1.0;            ///< share of loads that get an advertisement, 0..1
    double latencySeconds = 0.5;  ///< how long a load takes
    std::string failText = "No fill";
    double videoSeconds = 5.0;  ///< length of a rewarded video
};

struct AdsSettings {
    std::string urlDatabase;

    std::string appId = "ca-app-pub-3940256099942544~3347511713";
    std::string idBanner0 = "ca-app-pub-3940256099942544/6300978111";
    std::string idFull0 = "ca-app-pub-3940256099942544/1033173712";
    std::string idReward0 = "ca-app-pub-3940256099942544/5224354917";

    std::string idBanner1 = "rivetrun-zq-banner";
    std::string idFull1 = "rivetrun-zq-full";
    std::string idReward1;  ///< empty: network 1 serves no rewarded advertisement

    std::string gameId = "rivetrun-game";

    std::string NETWORK_ID_APP = "rivetrun-app";
    std::string NETWORK_DEFAULT = "DEFAULT";
    std::string NETWORK_FULL = "FULL";
    std::string NETWORK_REWARD = "REWARD";

    std::array<TestAdsBehaviour, 4> testAds;

    /// The settings file of the current assets folder.
    static std::string DefaultPath();
    /// Reads `path`; problems go to `problems` (one line each) and keep the built-in values.
    static AdsSettings Load(const std::string& path, std::vector<std::string>* problems = nullptr);
    /// Reads the text of a settings file (`name` for messages).
    static AdsSettings Parse(const std::string& text, const std::string& name, std::vector<std::string>* problems);
};

}  // namespace ads
