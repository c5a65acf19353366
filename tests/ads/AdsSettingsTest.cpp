// The advertising settings file: the shipped one reads cleanly; a bad one is reported
// line by line and keeps the built-in values.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "ads/AdsSettings.h"

namespace {

// Reads the shipped settings from disk and faulty text from memory, and checks both results of a
// read: the settings returned and the list of problems filled beside them.
TEST(AdsSettings, TheShippedFileReadsWithoutProblems) {
    std::vector<std::string> problems;
    ads::AdsSettings s = ads::AdsSettings::Load(testing_support::GameAssets() + "/config/ads.json", &problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(s.urlDatabase, "");  // no database unless one is configured
    EXPECT_EQ(s.idReward1, "");
    EXPECT_EQ(s.NETWORK_FULL, "FULL");
}

TEST(AdsSettings, ABadFileIsReportedAndKeepsTheBuiltInValues) {
    std::vector<std::string> problems;
    // Four faults are planted: a number as the address, an unknown key, an unknown section and a
    // fill of 2. The valid gameId and latency beside them must still be taken, so one bad value
    // does not discard its neighbours.
    ads::AdsSettings s = ads::AdsSettings::Parse(R"({"remoteConfig": {"urlDatabase": 5, "extra": 1},
        "network2": {"gameId": "g-7"}, "network9": {}, "testAds": {"1": {"fill": 2, "latencySeconds": 0.1}}})",
                                                 "ads.json", &problems);
    EXPECT_EQ(s.urlDatabase, "");
    EXPECT_EQ(s.gameId, "g-7");
    EXPECT_EQ(s.testAds[1].fill, 1.0);
    EXPECT_EQ(s.testAds[1].latencySeconds, 0.1);
    ASSERT_EQ(problems.size(), 4u);
    for (const char* where : {"remoteConfig.urlDatabase", "remoteConfig.extra", "\"network9\"", "testAds.1.fill"}) {
        bool found = false;
        for (const std::string& p : problems) found = found || p.find(where) != std::string::npos;
        EXPECT_TRUE(found) << where;
    }
    problems.clear();
    // Text that does not parse at all counts as one problem, and appId keeps its default.
    s = ads::AdsSettings::Parse("{ not json", "ads.json", &problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(s.appId, ads::AdsSettings{}.appId);
}

}  // namespace
