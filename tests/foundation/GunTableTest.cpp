// The gun table's rows and the lookup at the owned level.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "host/core/Log.h"
#include "host/store/Settings.h"
#include "weapons/ListParamGun.h"

using weapons::GunStyle;
using weapons::IndextGun;
using weapons::ListParamGun;

namespace {

// Opening the store in memory leaves no level saved, so each lookup falls back to level 0, whose
// row costs 0 coins.
TEST(GunTable, FreshInstallUsesRowZeroOfEveryKind) {
    host::Settings::OpenInMemory();
    struct Expect {
        IndextGun gun;
        const char* key;
        float damage;
    };
    // (How often each gun fires is the range's table: tests/weapons/WeaponsRangeTest.cpp.)
    const Expect expects[] = {{IndextGun::Gun1, "LevelGun1", 50},
                              {IndextGun::Gun2, "LevelGun2", 30},
                              {IndextGun::Gun3, "LevelGun3", 50},
                              {IndextGun::Gun4, "LevelGun4", 50},
                              {IndextGun::Gun5, "LevelGun5", 50}};
    for (const Expect& e : expects) {
        weapons::ParamGun row = ListParamGun::Lookup(static_cast<int>(e.gun), e.key);
        EXPECT_EQ(row.damage, e.damage) << e.key;
        EXPECT_EQ(row.coin, 0) << e.key;
    }
    // Health levels sit in the same table as the guns, but the value that counts there is the
    // number of lives.
    EXPECT_EQ(ListParamGun::Lookup(static_cast<int>(IndextGun::Health), "LevelHealth").numberOfLife, 4);
}

TEST(GunTable, OwnedLevelsSelectTheirRows) {
    // A new empty store keeps levels saved by another test from choosing the rows here.
    host::Settings::OpenInMemory();
    host::Settings::SetInt("LevelGun4", 2);
    weapons::ParamGun g4 = ListParamGun::Lookup(3, "LevelGun4");
    EXPECT_EQ(g4.indextBulletDead, 4);
    EXPECT_EQ(g4.damage, 50.0f);
    host::Settings::SetInt("LevelGun4", 3);
    EXPECT_EQ(ListParamGun::Lookup(3, "LevelGun4").damage, 100.0f);  // read afresh, nothing cached
    host::Settings::SetInt("LevelHealth", 3);
    weapons::ParamGun h = ListParamGun::Lookup(6, "LevelHealth");
    EXPECT_EQ(h.coin, 50000);
    EXPECT_EQ(h.numberOfLife, 7);
    // Row takes the level itself and needs no settings key: LevelGun2 is never stored in this
    // test, yet level 3 is read.
    EXPECT_EQ(ListParamGun::Row(1, 3).timeDeactivate, 0.55f);
}

TEST(GunTable, StoredLevelOutsideTheTableIsReportedAndNeverReadPast) {
    host::Settings::OpenInMemory();
    // The log must start empty because the test counts its lines exactly.
    host::Log::Clear();
    host::Settings::SetInt("LevelGun1", 9);
    // Level 9 is above the highest level, 3, so the lookup settles on row 3.
    EXPECT_EQ(ListParamGun::Lookup(0, "LevelGun1").timeDeactivate, 0.55f);  // the last row
    host::Settings::SetInt("LevelGun1", -2);
    EXPECT_EQ(ListParamGun::Lookup(0, "LevelGun1").damage, 50.0f);  // the first row
    EXPECT_EQ(ListParamGun::Row(11, 0).damage, 50.0f);
    // One line for each bad request so far: level 9, level -2 and kind 11.
    ASSERT_EQ(host::Log::Lines().size(), 3u);
    EXPECT_NE(host::Log::Lines()[0].find("outside 0-3"), std::string::npos);
    // The stored level is still -2, which was already reported, so ten more lookups must leave the
    // count at 3.
    for (int shot = 0; shot < 10; ++shot) ListParamGun::Lookup(0, "LevelGun1");  // a gun firing on
    EXPECT_EQ(host::Log::Lines().size(), 3u);                                    // reported once, not on every shot
}

}  // namespace
