// Pick-ups and pets in the first level: what a "?" box gives, extra lives, the pet wave.
#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "foundation/ObjectPools.h"
#include "foundation/PoolSlot.h"
#include "host/audio/Audio.h"
#include "host/physics/Body.h"
#include "host/scene/Assets.h"
#include "host/scene/GameObject.h"
#include "host/ui/UiText.h"
#include "level/GameManager.h"
#include "objects/Pet_Item.h"
#include "player/Player.h"
#include "weapons/GunPlay.h"
#include "weapons/ItemGun.h"
#include "weapons/SpawItemGun.h"

namespace {

using weapons::GunStyle;

// Every test starts in Level1 with physics on and 30 frames played, so the hero has had time to
// land. Pick-ups are then reached in two ways: by playing key scripts through the real physics, or
// by handing contact reports straight to the handlers.
class Pickups : public ::testing::Test {
  protected:
    void SetUp() override {
        t.world.LoadSceneNow("Level1");
        t.UsePhysics();
        t.Frames(30);
        hero = player::Player::Instance();
        ASSERT_NE(hero, nullptr);
    }
    // Objects already marked destroyed can stand in the root list until the frame ends, so they
    // are left out of the count.
    int RootsNamed(const std::string& name) const {
        int n = 0;
        for (host::GameObject* o : t.world.Roots()) n += (!o->IsDestroyed() && o->name == name) ? 1 : 0;
        return n;
    }
    // Gives the first live match or null; the gun test relies on null to show that the pick-up was
    // taken.
    host::GameObject* RootNamed(const std::string& name) const {
        for (host::GameObject* o : t.world.Roots())
            if (!o->IsDestroyed() && o->name == name) return o;
        return nullptr;
    }
    host::GameObject* Clone(const char* templateName, host::Vec2 at) {
        return t.world.Instantiate(host::Assets::FindTemplate(templateName), {at.x, at.y, 0.0f}, 0.0f);
    }
    /// A trigger report as the physics would deliver it to the hero.
    void Touch(host::GameObject* other) {
        // No frame runs inside this call, so two calls in a row act as two reports from one
        // physics step. Of the contact, just the other object is filled in.
        host::Contact c;
        c.other = other;
        hero->OnTriggerBegin(c);
    }

    testing_support::TestWorld t{testing_support::GameAssets()};
    player::Player* hero = nullptr;
};

// Covers the whole path of a dropped gun: the box breaks, the gun falls and comes to rest, the
// hero walks over it, and his next shots come from the new gun's pool slot.
TEST_F(Pickups, AShotItemBoxDropsAGunThatRestsAndIsTaken) {
    // The hero faces the first "?" box and fires until it breaks.
    hero->gameObject->SetPosition(host::Vec2{24.0f, 0.76f});
    t.Frames(10);
    t.Play("0 hold space\n", 90);
    ASSERT_EQ(t.world.Find("ItemBox1"), nullptr) << "the box broke";
    host::GameObject* item = RootNamed("ItemGun2");
    ASSERT_NE(item, nullptr) << "its gun fell out";
    t.Play("0 release space\n", 60);
    auto* gun = item->GetComponent<weapons::ItemGun>();
    EXPECT_TRUE(gun->CheckIsGround());
    EXPECT_EQ(gun->theBody2D->GravityScale(), 0.0f);
    EXPECT_EQ(gun->theBody2D->Velocity().y, 0.0f);
    // The origin sits 0.5 above the feet, so with the ground at 0 a height from 0.24 to 0.76
    // passes.
    EXPECT_NEAR(item->Position().y - 0.5f, 0.0f, 0.26f) << "feet on the ground, within the probe";

    // Earlier sounds are dropped here so that the count of one covers the walk to the item alone.
    host::Audio::ClearHistory();
    t.Play("0 hold right\n", 60);
    EXPECT_EQ(hero->gunStyle, GunStyle::Gun2);
    EXPECT_EQ(host::Audio::CountPlayed("pickup_gun"), 1);
    EXPECT_EQ(RootNamed("ItemGun2"), nullptr);
    // The next shots are the fan of gun 2.
    t.Play("0 release right\n1 hold space\n", 10);
    // Slot 1 would also show plain bullets still in flight, but 120 frames have passed since the
    // trigger was released.
    int fan = 0, plain = 0;
    for (host::GameObject* o : foundation::ObjectPools::Instance()->listPool[foundation::PlayerBulletSlot(2)])
        fan += o->ActiveInHierarchy() ? 1 : 0;
    for (host::GameObject* o : foundation::ObjectPools::Instance()->listPool[foundation::PlayerBulletSlot(1)])
        plain += o->ActiveInHierarchy() ? 1 : 0;
    EXPECT_GE(fan, 3);
    EXPECT_EQ(plain, 0);
}

// The item lies 3 units away and no frame runs, so the two direct reports are its sole contacts.
// The second arrives while the item still exists: with 3 lives before, the result must be 4 and
// the text " x 4", not 5.
TEST_F(Pickups, AnExtraLifeCountsOnceEvenWhenReportedTwiceInAStep) {
    const int before = hero->numberOfLife;
    host::GameObject* life = Clone("ItemHealth", hero->gameObject->Position2() + host::Vec2{3.0f, 0.0f});
    Touch(life);
    Touch(life);
    EXPECT_EQ(hero->numberOfLife, before + 1);
    EXPECT_EQ(level::GameManager::Instance()->textLife->text, " x " + std::to_string(before + 1));
}

TEST_F(Pickups, AMarkerReleasesOnePetPerItemEveryHalfSecondOnce) {
    host::GameObject* marker = t.world.Find("PetWave1");
    ASSERT_NE(marker, nullptr);
    hero->gameObject->SetPosition(host::Vec2{40.0f, 0.76f});
    t.Frames(5);
    Touch(marker);
    Touch(marker);  // spent: the second report releases nothing
    EXPECT_FALSE(marker->GetComponent<weapons::SpawItemGun>()->isSpaw);
    std::vector<int> counts;
    std::vector<float> speeds;
    for (int step = 1; step <= 100; ++step) {
        t.Frames(1);
        // Samples lie one frame either side of 30, 60 and 90, which pins each release to half a
        // second after the last.
        if (step == 29 || step == 31 || step == 59 || step == 61 || step == 89 || step == 91)
            counts.push_back(RootsNamed("PetItem"));
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 1, 2, 2, 3}));
    for (host::GameObject* o : t.world.Roots())
        if (o->name == "PetItem") speeds.push_back(o->GetComponent<objects::Pet_Item>()->verticalSpeed);
    // Indexes follow the order of the root list, read here as the order of release: the second pet
    // differs in vertical speed from the first and third.
    ASSERT_EQ(speeds.size(), 3u);
    EXPECT_EQ(speeds[0], 3.0f);
    EXPECT_NE(speeds[1], 3.0f);
    EXPECT_EQ(speeds[2], 3.0f);
}

TEST_F(Pickups, APetShotByTwoBulletsDropsOneGunAndAnEmptyOneNothing) {
    host::GameObject* shot = t.world.CreateObject("Shot");
    shot->tag = "Bullet";
    for (const char* cargo : {"ItemGun4", ""}) {
        host::GameObject* pet = Clone("PetItem", hero->gameObject->Position2() + host::Vec2{3.0f, 2.0f});
        auto* carrier = pet->GetComponent<objects::Pet_Item>();
        carrier->theCarriedItem = *cargo ? host::Assets::FindTemplate(cargo) : nullptr;
        host::Contact c;
        c.other = shot;
        // Both reports come before a frame ends, so the pet is marked destroyed but can still be
        // called; its cargo must not drop again.
        carrier->OnTriggerBegin(c);
        carrier->OnTriggerBegin(c);
        EXPECT_TRUE(pet->IsDestroyed());
    }
    EXPECT_EQ(RootsNamed("ItemGun4"), 1);
}

TEST_F(Pickups, APickupDroppedOverAPitIsTakenByTheKillZone) {
    // The pit after the bounce girder: nothing below but the zones that catch falls.
    hero->gameObject->SetPosition(host::Vec2{63.0f, 5.96f});
    t.Frames(5);
    host::GameObject* item = Clone("ItemGun5", {66.0f, 3.0f});
    // The handle is taken while the item exists, because the raw pointer can't be used once the
    // world has removed it.
    const host::ObjectHandle handle = item->Handle();
    t.Frames(120);
    EXPECT_FALSE(t.world.IsAlive(handle));
}

}  // namespace
