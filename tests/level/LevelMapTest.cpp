// Maps of the editor read as levels: each rule of docs/making-levels.md on a small map,
// and the loader's refusals with the map's file and line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "enemies/EnemyMelee.h"
#include "host/core/TiledMap.h"
#include "host/physics/BoxCollider.h"
#include "host/scene/GameObject.h"
#include "host/view/SpriteRenderer.h"
#include "level/LevelMap.h"
#include "level/ParallaxLayer.h"
#include "level/SavePosition.h"
#include "objects/MovingPlatform.h"
#include "player/FollowPlayer.h"
#include "player/Player.h"

namespace {

using testing_support::GameAssets;

// The yard's tileset: 1 Top, 2 Fill, 3 Ledge, 4 Wall (tools/art/tilesets.py).
constexpr const char* kTileset = R"([{"firstgid": 1, "source": "../tilesets/yard.tsx"}])";

// What enemies and bosses shoot and drop comes from the level's pool.
constexpr const char* kPools =
    R"({"id": 90, "name": "ObjectPools", "type": "ObjectPools", "x": 0, "y": 0, "point": true})";

// The text itself is always handed in from memory. This path gives the loader the name for its
// messages, and the folder from which a source such as "../tilesets/yard.tsx" is found beside the
// scenes.
std::string MapFile() {
    return GameAssets() + "/scenes/Small.tmj";
}

/// A tile layer from rows of digits (the gids; '.' is empty).
std::string Tiles(const std::string& name, const std::vector<std::string>& rows, const std::string& extra = "") {
    // The width comes from the first row, so there must be at least one row and all rows need the
    // same length; otherwise the count of cells disagrees with width times height and the loader
    // refuses the layer. `extra` lands right behind the height, so it has to open with its own
    // comma.
    std::ostringstream s;
    s << R"({"type": "tilelayer", "name": ")" << name << R"(", "width": )" << rows[0].size() << R"(, "height": )"
      << rows.size() << extra << R"(, "data": [)";
    // Kept outside both loops, because the cells of all rows form one flat list: a flag reset for
    // each row would drop the comma between two rows.
    bool first = true;
    for (const auto& r : rows) {
        for (char c : r) {
            // A digit is its own gid, '3' giving 3, so a row can name gids 0 to 9 and no higher.
            s << (first ? "" : ", ") << (c == '.' ? 0 : c - '0');
            first = false;
        }
    }
    s << "]}";
    return s.str();
}

/// An object layer named "objects", one object a line so that each has a line of its own.
std::string Objects(const std::vector<std::string>& objects) {
    std::string s = "{\"type\": \"objectgroup\", \"name\": \"objects\", \"objects\": [\n";
    for (size_t i = 0; i < objects.size(); ++i) s += objects[i] + (i + 1 < objects.size() ? ",\n" : "\n");
    return s + "]}";
}

/// A 20 by 8 map, its top left corner at world (0, 8): a cell's row r has its top at y = 8 - r.
std::string Map(const std::vector<std::string>& layers, const std::string& properties = "[]",
                const std::string& tilesets = kTileset) {
    std::string s =
        "{\"type\": \"map\", \"orientation\": \"orthogonal\", \"width\": 20, \"height\": 8,\n"
        "\"tilewidth\": 32, \"tileheight\": 32, \"infinite\": false,\n"
        "\"properties\": [{\"name\": \"originY\", \"type\": \"int\", \"value\": 8}";
    // Strips the outer brackets so that the given properties continue the list opened with
    // originY. An empty list must be exactly "[]", since anything else adds a comma here.
    // Properties that span several lines push the tilesets and layers down by as many.
    if (properties != "[]") s += ", " + properties.substr(1, properties.size() - 2);
    s += "],\n\"tilesets\": " + tilesets + ",\n\"layers\": [\n";
    for (size_t i = 0; i < layers.size(); ++i) s += layers[i] + (i + 1 < layers.size() ? ",\n" : "\n");
    return s + "]}\n";
}

/// A map built into a world on the game's assets, started.
struct MapWorld {
    // `t` is declared below but, being a member, is built before this body runs. The scene is
    // adopted before the frames run, so by default a test sees the world after one frame of play;
    // with 0 frames it sees the objects as the loader placed them.
    explicit MapWorld(const std::string& text, int frames = 1) {
        auto scene = host::SceneLoader::ParseMap(text, MapFile());
        scene->name = "Small";
        t.world.AdoptScene(std::move(scene));
        t.UsePhysics();
        t.Frames(frames);
    }
    // A missing object is reported here without stopping the test, and null is returned, so
    // callers assert on the result before they use it. Checks that something is absent go to
    // `t.world.Find` instead, because this one would count the null as a failure.
    host::GameObject* Find(const std::string& path) const {
        host::GameObject* o = t.world.Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    testing_support::TestWorld t{GameAssets()};
};

// Turns a refusal into text to compare. Just LoadError is caught, so an exception of another kind
// escapes and fails the test. The text for a map that loaded holds none of the expected parts, so
// a wrongly accepted map fails too.
std::string Refusal(const std::string& text) {
    // No MapWorld is built here to give the asset root, so it is set by hand before parsing.
    host::Assets::SetRoot(GameAssets());
    try {
        host::SceneLoader::ParseMap(text, MapFile());
    } catch (const host::LoadError& e) {
        return e.what();
    }
    return "(loaded without complaint)";
}

// The top row is row 5, so the strip reaches from y = 3 down to y = 0. The lone cell in column 11
// is cut off by the empty column 10 and must become a ground of its own.
TEST(LevelMapGround, RunsOfTilesBecomeFewSolidPiecesDrawnWithTheTileset) {
    // Two strips: ten cells wide with a top row over two rows of fill, and one cell alone.
    MapWorld m(Map({Tiles(
        "ground", {"....................", "....................", "....................", "....................",
                   "....................", "1111111111.1........", "2222222222..........", "2222222222.........."})}));
    host::GameObject* g = m.Find("Ground1");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->tag, "Platform");
    EXPECT_EQ(g->Layer(), host::Layers::NameToLayer("Platform"));
    // The parent stands at the centre of the whole strip: 10 cells wide gives x = 5, and 3 rows
    // from y = 0 to 3 give y = 1.5.
    EXPECT_FLOAT_EQ(g->Position().x, 5.0f);
    EXPECT_FLOAT_EQ(g->Position().y, 1.5f);
    // Ten units in pieces of at most four: three, each its own object for the revival point.
    for (const char* piece : {"Ground1/Piece1", "Ground1/Piece2", "Ground1/Piece3"}) {
        host::GameObject* p = m.Find(piece);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->tag, "Platform");
        auto* box = p->GetComponent<host::BoxCollider>();
        ASSERT_TRUE(box);
        // 10 / 4 is 2.5, rounded up to 3 pieces. The length is shared equally, 3.33 each, rather
        // than cut as 4 + 4 + 2.
        EXPECT_FLOAT_EQ(box->size.x, 10.0f / 3.0f);
        EXPECT_FLOAT_EQ(box->size.y, 3.0f);
    }
    EXPECT_EQ(m.t.world.Find("Ground1/Piece4"), nullptr);
    // The first piece runs from x = 0 to 10/3, so its centre is at 10/6. This also shows that
    // Position gives world coordinates, not an offset from the parent at x = 5.
    EXPECT_FLOAT_EQ(m.Find("Ground1/Piece1")->Position().x, 10.0f / 6.0f);
    // Drawn with the tiles' own pictures, the top edge over the fill.
    auto* top = m.Find("Ground1/Top")->GetComponent<host::SpriteRenderer>();
    auto* fill = m.Find("Ground1/Fill")->GetComponent<host::SpriteRenderer>();
    ASSERT_TRUE(top && fill);
    EXPECT_EQ(top->sprite->name, "platforms/ground_top");
    EXPECT_EQ(top->drawMode, host::SpriteRenderer::DrawMode::Tiled);
    EXPECT_FLOAT_EQ(top->size.x, 10.0f);
    EXPECT_FLOAT_EQ(top->size.y, 1.0f);
    EXPECT_FLOAT_EQ(fill->size.y, 2.0f);
    EXPECT_GT(top->sortingOrder, fill->sortingOrder);
    // The top edge fills row 5, from y = 3 to y = 2, so its centre is at 2.5; the fill takes the
    // two units below.
    EXPECT_FLOAT_EQ(m.Find("Ground1/Top")->Position().y, 2.5f);
    auto* lone = m.Find("Ground2/Piece1")->GetComponent<host::BoxCollider>();
    ASSERT_TRUE(lone);
    EXPECT_FLOAT_EQ(lone->size.x, 1.0f);
    EXPECT_EQ(m.t.world.Find("Ground3"), nullptr);
}

// Counts the grounds that the cutting yields. The pillar is the telling case: taken down through
// the floor it would split the floor into a left and a right part, three in all, so the floor has
// to stay whole beneath it to reach two.
TEST(LevelMapGround, ShapesAreCutIntoAsFewRectanglesAsFit) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int grounds;
    };
    const Case cases[] = {
        {"a block", {"1111", "2222", "2222"}, 1},
        {"a step on a floor", {"..11", "1122", "2222"}, 2},
        {"a pillar on a floor", {".1..", ".2..", "1211"}, 2},
        {"two strips with a gap", {"11.11", "22.22"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empty rows go on top until there are eight, so a shape of three rows gets five and rests
        // on the map's bottom. Padding to 20 columns afterwards makes the layer as wide as the
        // map.
        std::vector<std::string> rows(8 - c.rows.size(), std::string(c.rows[0].size(), '.'));
        rows.insert(rows.end(), c.rows.begin(), c.rows.end());
        for (auto& r : rows) r.resize(20, '.');
        host::Assets::SetRoot(GameAssets());
        // The scene's data is enough for counting, so no world is built; just the asset root is
        // needed.
        host::JsonValue scene = level::LevelMap::SceneOf(Map({Tiles("ground", rows)}), MapFile());
        int grounds = 0;
        // rfind with position 0 can match at the very start only, which makes it a prefix test,
        // and the true or false result adds 1 or 0. The name is read without a check, so this
        // relies on the scene's objects having one.
        for (const auto& o : scene.Find("objects")->items) grounds += o.Find("name")->text.rfind("Ground", 0) == 0;
        EXPECT_EQ(grounds, c.grounds);
    }
}

TEST(LevelMapLayers, OtherTileLayersAreDrawnOnlyInTheirOrderWithParallax) {
    // Layers are listed from back to front, with "ground" between the two drawn ones. Parallax is
    // given in two ways: as the layer's own parallaxx and parallaxy keys on "far", and as a custom
    // property called "parallax" on "near".
    MapWorld m(Map({Tiles("far", {"33"}, R"(, "parallaxx": 0.5, "parallaxy": 0.25)"), Tiles("ground", {"1"}),
                    Tiles("near", {"4"}, R"(, "properties": [{"name": "parallax", "type": "float", "value": 1.5}])"),
                    Tiles("hidden", {"4"}, R"(, "visible": false)")}));
    host::GameObject* far = m.Find("far");
    host::GameObject* near = m.Find("near");
    ASSERT_TRUE(far && near);
    EXPECT_EQ(m.t.world.Find("hidden"), nullptr);
    std::vector<host::BoxCollider*> boxes;
    far->GetComponentsInChildren(boxes);
    near->GetComponentsInChildren(boxes);
    EXPECT_TRUE(boxes.empty()) << "drawn layers are not solid";
    auto* farSprite = far->GetComponentInChildren<host::SpriteRenderer>();
    auto* groundSprite = m.Find("Ground1")->GetComponentInChildren<host::SpriteRenderer>();
    auto* nearSprite = near->GetComponentInChildren<host::SpriteRenderer>();
    ASSERT_TRUE(farSprite && groundSprite && nearSprite);
    EXPECT_LT(farSprite->sortingOrder, groundSprite->sortingOrder);
    EXPECT_GT(nearSprite->sortingOrder, groundSprite->sortingOrder);
    // Gid 3 is tile 2 of a tileset starting at 1, the ledge. The two equal neighbours are joined
    // into a single sprite 2 units wide.
    EXPECT_EQ(farSprite->sprite->name, "platforms/ledge_mid");
    EXPECT_FLOAT_EQ(farSprite->size.x, 2.0f);
    auto* farParallax = far->GetComponent<level::ParallaxLayer>();
    auto* nearParallax = near->GetComponent<level::ParallaxLayer>();
    ASSERT_TRUE(farParallax && nearParallax);
    EXPECT_FLOAT_EQ(farParallax->factor.x, 0.5f);
    EXPECT_FLOAT_EQ(farParallax->factor.y, 0.25f);
    // The custom property reaches the same field as the layer's own key does.
    EXPECT_FLOAT_EQ(nearParallax->factor.x, 1.5f);
    EXPECT_EQ(m.Find("Ground1")->GetComponent<level::ParallaxLayer>(), nullptr);
}

// The map has no object layer, yet a "Main Camera" is found: the loader supplies one.
TEST(LevelMapLayers, ParallaxMovesTheLayerByItsShareOfTheCamerasMove) {
    MapWorld m(Map({Tiles("far", {"33"}, R"(, "parallaxx": 0.5)")}));
    host::GameObject* far = m.Find("far");
    host::GameObject* cam = m.Find("Main Camera");
    ASSERT_TRUE(far && cam);
    // Read after the frame that MapWorld ran, so the difference covers just the camera's move
    // below. With a factor of 0.5, ten units of camera give five of layer.
    float before = far->Position().x;
    cam->SetPosition(host::Vec2{cam->Position().x + 10.0f, cam->Position().y});
    m.t.Frames(1);
    EXPECT_NEAR(far->Position().x - before, 5.0f, 1e-4f) << "half the camera's ten units";
}

TEST(LevelMapObjects, ClassesPlaceTemplatesAndPropertiesSetFields) {
    // A property called "EnemyMelee.speed" names a component and its field, while one without a
    // dot, such as "tag", belongs to the object itself. No frames are run, so positions can be
    // compared exactly with the map's numbers before physics or behaviour changes them.
    MapWorld m(
        Map({Objects({R"({"id": 1, "name": "C1", "type": "Coin", "x": 64, "y": 96, "point": true})",
                      R"({"id": 2, "name": "Crawler", "type": "MeleeCrawlerGreen", "x": 160, "y": 200, "point": true,
            "properties": [{"name": "EnemyMelee.speed", "type": "float", "value": 0},
                           {"name": "tag", "type": "string", "value": "Guard"}]})",
                      R"({"id": 3, "name": "Ledge", "type": "Girder", "x": 96, "y": 64, "width": 160, "height": 24})",
                      R"({"id": 4, "name": "Trap", "type": "Spikes", "x": 0, "y": 224, "width": 64, "height": 16})",
                      R"({"id": 5, "name": "Tally", "type": "EnemyTally", "x": 0, "y": 0, "point": true})",
                      R"({"id": 6, "type": "PlayerStart", "x": 0, "y": 0, "point": true})", kPools})}),
        0);
    host::GameObject* coin = m.Find("C1");
    ASSERT_TRUE(coin);
    // Pixels become units at 32 to a cell, with y turned round from the origin at 8: 64 / 32 = 2
    // and 8 - 96 / 32 = 5.
    EXPECT_FLOAT_EQ(coin->Position().x, 2.0f);
    EXPECT_FLOAT_EQ(coin->Position().y, 5.0f);
    host::GameObject* crawler = m.Find("Crawler");
    ASSERT_TRUE(crawler);
    auto* melee = crawler->GetComponent<enemies::EnemyMelee>();
    ASSERT_TRUE(melee);
    EXPECT_FLOAT_EQ(melee->speed, 0.0f);
    EXPECT_EQ(crawler->tag, "Guard");
    // A rectangle sizes the template: its tiled picture takes the rectangle, its box the margin it had.
    host::GameObject* ledge = m.Find("Ledge");
    ASSERT_TRUE(ledge);
    // A rectangle is given by its top left corner but the object stands at its centre: x is (96 +
    // 160 / 2) / 32 = 5.5, and the distance down is (64 + 24 / 2) / 32 = 2.375.
    EXPECT_FLOAT_EQ(ledge->Position().x, 5.5f);
    EXPECT_FLOAT_EQ(ledge->Position().y, 8.0f - 2.375f);
    EXPECT_FLOAT_EQ(ledge->GetComponent<host::BoxCollider>()->size.x, 5.0f);
    EXPECT_FLOAT_EQ(ledge->GetComponent<host::SpriteRenderer>()->size.x, 5.0f);
    host::GameObject* trap = m.Find("Trap");
    ASSERT_TRUE(trap);
    EXPECT_FLOAT_EQ(trap->GetComponent<host::SpriteRenderer>()->size.x, 2.0f);
    // The 64 pixel rectangle makes the picture 2 units wide and leaves the box 1.8, so the margin
    // is 0.2 in all. The margin is worked out in floats, hence the tolerance.
    EXPECT_NEAR(trap->GetComponent<host::BoxCollider>()->size.x, 1.8f, 1e-5f);
    ASSERT_TRUE(m.Find("Tally")) << "a class naming a component makes an object with it";
}

TEST(LevelMapObjects, PolylineGivesAMovingPlatformItsLoopPoints) {
    // A polyline's points are offsets from the object's own x and y, and its y grows downwards.
    // The object is at (2, 4) in the world; 128 pixels right adds 4 to x, and -64 in y raises the
    // last point by 2, to (6, 6).
    MapWorld m(Map({Objects({R"({"id": 1, "name": "Lift", "type": "MovingPlatform", "x": 64, "y": 128,
                                  "polyline": [{"x": 0, "y": 0}, {"x": 128, "y": 0}, {"x": 128, "y": -64}]})"})}));
    host::GameObject* lift = m.Find("Lift");
    ASSERT_TRUE(lift);
    auto* platform = lift->GetComponent<objects::MovingPlatform>();
    ASSERT_TRUE(platform);
    // The count is asserted, not just expected, because the loop below indexes three points.
    ASSERT_EQ(platform->movePoints.size(), 3u);
    const float expect[3][2] = {{2, 4}, {6, 4}, {6, 6}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(platform->movePoints[i].x, expect[i][0]) << i;
        EXPECT_FLOAT_EQ(platform->movePoints[i].y, expect[i][1]) << i;
    }
    EXPECT_EQ(lift->tag, "Platform") << "the template's own data, written out";
}

TEST(LevelMapObjects, ZonesAndTheHerosStart) {
    // The floor's top is row 6, which is y = 2 in the world; the zones are measured against it.
    // The pit starts at 320 pixels, below the map's own 256, so objects may lie outside the grid.
    MapWorld m(
        Map({Tiles("ground",
                   {"....................", "....................", "....................", "....................",
                    "....................", "....................", "11111111111111111111", "22222222222222222222"}),
             Objects({
                 R"({"id": 1, "name": "Hero", "type": "PlayerStart", "x": 48, "y": 168, "point": true,
                            "properties": [{"name": "Health.maxHealth", "type": "int", "value": 70}]})",
                 R"({"id": 2, "name": "Fight", "type": "ArenaZone", "x": 200, "y": -64, "width": 16, "height": 256,
                            "properties": [{"name": "table", "type": "string", "value": "Arena1"}]})",
                 R"({"id": 3, "name": "Crusher", "type": "BossZone", "x": 600, "y": 0, "width": 32, "height": 192,
                            "properties": [{"name": "boss", "type": "string", "value": "Boss1"}]})",
                 R"({"id": 4, "name": "Pit", "type": "KillZone", "x": 0, "y": 320, "width": 640, "height": 64})",
                 R"({"id": 5, "name": "Checkpoint", "type": "Checkpoint", "x": 320, "y": 96, "point": true,
                            "properties": [{"name": "key", "type": "string", "value": "CheckpointSmall"}]})",
                 R"({"id": 6, "name": "LevelUI", "type": "LevelUI", "x": 0, "y": 0, "point": true})", kPools})}));
    // The hero stands where the start is, whatever the object is called.
    host::GameObject* hero = m.Find("Player");
    ASSERT_TRUE(hero);
    // 48 / 32 = 1.5. The start's height, 8 - 168 / 32 = 2.75, is not compared: a frame has run
    // with physics and the hero starts above the floor.
    EXPECT_FLOAT_EQ(hero->Position().x, 1.5f);
    auto* player = hero->GetComponent<player::Player>();
    ASSERT_TRUE(player);
    // Nothing in the map fills these fields directly. The loader takes the arena named by the
    // zone's "table" and the boss named by the other zone's "boss" and hands both to the player.
    ASSERT_EQ(player->arena.size(), 1u);
    EXPECT_EQ(player->arena[0]->name, "Arena1");
    ASSERT_TRUE(player->theBoss);
    EXPECT_EQ(player->theBoss->name, "Boss1");
    host::GameObject* arena = m.Find("Fight");
    ASSERT_TRUE(arena);
    EXPECT_EQ(arena->tag, "StartArena");
    // The zone reaches from -64 to 192 pixels, so its floor is at 8 - 192 / 32 = 2, the top of the
    // ground. Its box still spans the full 256 pixels, 8 units, and so begins above the map's
    // upper edge.
    EXPECT_FLOAT_EQ(arena->Position().y, 8.0f - (-64 + 256) / 32.0f) << "an arena stands on its zone's floor";
    auto* arenaBox = arena->GetComponent<host::BoxCollider>();
    ASSERT_TRUE(arenaBox);
    EXPECT_TRUE(arenaBox->isTrigger);
    EXPECT_FLOAT_EQ(arenaBox->size.y, 8.0f);
    host::GameObject* boss = m.Find("Crusher");
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->tag, "PositionBoss");
    // Unlike an arena, a boss zone stands at the centre of its rectangle: 96 pixels down gives 8 -
    // 3 = 5, where its floor would be at 2.
    EXPECT_FLOAT_EQ(boss->Position().y, 5.0f);
    host::GameObject* pit = m.Find("Pit");
    ASSERT_TRUE(pit);
    EXPECT_EQ(pit->tag, "Area");
    EXPECT_FLOAT_EQ(pit->GetComponent<host::BoxCollider>()->size.x, 20.0f);
    host::GameObject* checkpoint = m.Find("Checkpoint");
    ASSERT_TRUE(checkpoint);
    ASSERT_TRUE(checkpoint->GetComponent<level::SavePosition>());
    // The map's short name "key" is carried into the component's field, so a map need not spell
    // out the component.
    EXPECT_EQ(checkpoint->GetComponent<level::SavePosition>()->checkPositionGenerator, "CheckpointSmall");
}

TEST(LevelMapProperties, MapPropertiesCarryTheLookAndTheCameraLimits) {
    // The map has no layers at all: the camera, the backdrop and the music come from the map's
    // properties alone.
    MapWorld m(Map({}, R"([{"name": "backdrops", "type": "string", "value": "BackdropsYard"},
                          {"name": "music", "type": "string", "value": "music_level"},
                          {"name": "background", "type": "string", "value": "#102030"},
                          {"name": "cameraXMin", "type": "float", "value": -2.5},
                          {"name": "cameraYMax", "type": "float", "value": 9}])"));
    host::GameObject* cam = m.Find("Main Camera");
    ASSERT_TRUE(cam);
    auto* follow = cam->GetComponent<player::FollowPlayer>();
    ASSERT_TRUE(follow);
    // A limit's value and its switch are separate fields, and giving the property has to set both.
    // cameraXMax is left out of the map, so its switch must stay off.
    EXPECT_TRUE(follow->XMinEnabled);
    EXPECT_FLOAT_EQ(follow->XMinValue, -2.5f);
    EXPECT_TRUE(follow->YMaxEnabled);
    EXPECT_FLOAT_EQ(follow->YMaxValue, 9.0f);
    EXPECT_FALSE(follow->XMaxEnabled);
    EXPECT_TRUE(follow->Background) << "the camera stretches the backdrop's sky";
    // The objects get fixed names, whatever template or track the property names.
    ASSERT_TRUE(m.Find("Backdrops/Sky"));
    ASSERT_TRUE(m.Find("Music"));
}

// Each case is a map with one mistake, and each part listed in `mustSay` has to appear in the
// message.
TEST(LevelMapRefusals, NameTheMapFileAndLine) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> mustSay;
    };
    // A good coin goes first, so the faulty object is the second in its layer. A loader that
    // reported the line of the layer or of its first object would say 6 or 7 instead of 8.
    auto one = [](const std::string& object) {
        return Map({Objects({R"({"id": 1, "type": "Coin", "x": 0, "y": 0, "point": true})", object})});
    };
    // A map's lines: 4 its tilesets, 6 its first layer; with an object layer first, its second object is on 8.
    const std::string at8 = "Small.tmj:8:";
    const Case cases[] = {
        {"unknown type",
         one(R"({"id": 2, "name": "X", "type": "Coyn", "x": 0, "y": 0, "point": true})"),
         {at8, "object \"X\"", "unknown type \"Coyn\""}},
        {"no class", one(R"({"id": 2, "name": "X", "x": 0, "y": 0, "point": true})"), {at8, "unknown type"}},
        {"unknown field",
         one(R"({"id": 2, "name": "X", "type": "Coin", "x": 0, "y": 0, "point": true, "properties": [{"name": "Coin.vallue", "type": "int", "value": 3}]})"),
         {at8, "object \"X\"", "component \"Coin\"", "field \"vallue\"", "unknown field"}},
        {"unknown component",
         one(R"({"id": 2, "name": "X", "type": "Coin", "x": 0, "y": 0, "point": true, "properties": [{"name": "Coyn.value", "type": "int", "value": 3}]})"),
         {at8, "\"Coyn\"", "unknown component type"}},
        {"wrong field type",
         one(R"({"id": 2, "name": "X", "type": "MeleeCrawlerGreen", "x": 0, "y": 0, "point": true, "properties": [{"name": "EnemyMelee.speed", "type": "string", "value": "fast"}]})"),
         {at8, "field \"speed\""}},
        {"unknown property",
         one(R"({"id": 2, "name": "X", "type": "Coin", "x": 0, "y": 0, "point": true, "properties": [{"name": "colour", "type": "string", "value": "red"}]})"),
         {at8, "unknown property"}},
        {"polyline on what does not move",
         one(R"({"id": 2, "name": "X", "type": "Coin", "x": 0, "y": 0, "polyline": [{"x": 0, "y": 0}, {"x": 32, "y": 0}]})"),
         {at8, "object \"X\"", "bad polyline"}},
        {"polyline of one point",
         one(R"({"id": 2, "name": "X", "type": "MovingPlatform", "x": 0, "y": 0, "polyline": [{"x": 0, "y": 0}]})"),
         {at8, "bad polyline", "two points"}},
        {"polyline point without y",
         one(R"({"id": 2, "name": "X", "type": "MovingPlatform", "x": 0, "y": 0, "polyline": [{"x": 0}, {"x": 32, "y": 0}]})"),
         {at8, "needs \"y\""}},
        {"polygon",
         one(R"({"id": 2, "name": "X", "type": "MovingPlatform", "x": 0, "y": 0, "polygon": [{"x": 0, "y": 0}, {"x": 32, "y": 0}, {"x": 0, "y": 32}]})"),
         {at8, "bad polyline"}},
        {"zone drawn as a point",
         one(R"({"id": 2, "name": "X", "type": "BossZone", "x": 0, "y": 0, "point": true, "properties": [{"name": "boss", "type": "string", "value": "Boss1"}]})"),
         {at8, "rectangle"}},
        {"arena without its table",
         one(R"({"id": 2, "name": "X", "type": "ArenaZone", "x": 0, "y": 0, "width": 16, "height": 64})"),
         {at8, "\"table\""}},
        {"arena of an unknown table",
         one(R"({"id": 2, "name": "X", "type": "ArenaZone", "x": 0, "y": 0, "width": 16, "height": 64, "properties": [{"name": "table", "type": "string", "value": "Arena9"}]})"),
         {at8, "no template \"Arena9\""}},
        {"object template", one(R"({"id": 2, "template": "crate.tx", "x": 0, "y": 0})"), {at8, "detach"}},
        {"missing tileset",
         Map({Tiles("ground", {"1"})}, "[]", R"([{"firstgid": 1, "source": "../tilesets/nowhere.tsx"}])"),
         {"Small.tmj:4:", "missing tileset \"../tilesets/nowhere.tsx\""}},
        {"tileset outside the assets",
         Map({Tiles("ground", {"1"})}, "[]", R"([{"firstgid": 1, "source": "../../../../../../etc/passwd.tsx"}])"),
         {"Small.tmj:4:", "missing tileset"}},
        {"tile in no tileset", Map({Tiles("ground", {"9"})}), {"Small.tmj:6:", "tile 8 is not in tileset \"yard\""}},
        {"picture outside the sprites",
         Map({Tiles("ground", {"1"})}, "[]", R"([{"firstgid": 1, "name": "odd", "tilewidth": 32, "tileheight": 32,
             "tiles": [{"id": 0, "image": "../../README.md"}]}])"),
         {"Small.tmj:5:", "not a .png under"}},
        {"tileset of one picture",
         Map({Tiles("ground", {"1"})}, "[]", R"([{"firstgid": 1, "name": "sheet", "tilewidth": 32, "tileheight": 32,
             "image": "../sprites/platforms/wall.png", "columns": 1, "tilecount": 1}])"),
         {"Small.tmj:4:", "collection"}},
        {"two starts",
         Map({Objects({R"({"id": 1, "type": "PlayerStart", "x": 0, "y": 0, "point": true})",
                       R"({"id": 2, "type": "PlayerStart", "x": 0, "y": 0, "point": true})"})}),
         {at8, "one PlayerStart"}},
        {"ground with parallax", Map({Tiles("ground", {"1"}, R"(, "parallaxx": 0.5)")}), {"Small.tmj:6:", "parallax"}},
        {"data of the wrong size",
         Map({R"({"type": "tilelayer", "name": "ground", "width": 3, "height": 1, "data": [1, 1]})"}),
         {"Small.tmj:6:", "3 x 1 cells has 2"}},
        {"compressed data",
         Map({R"({"type": "tilelayer", "name": "ground", "width": 1, "height": 1, "encoding": "base64",
             "compression": "zlib", "data": "eJxjZGBgAAAABgAC"})"}),
         {"Small.tmj:7:", "Tile Layer Format"}},
        {"infinite map",
         std::string(
             R"({"type": "map", "infinite": true, "width": 1, "height": 1, "tilewidth": 32, "tileheight": 32, "layers": []})"),
         {"Small.tmj:1:", "infinite"}},
        {"not JSON", std::string("{\"type\": \"map\",\n\"width\": }"), {"Small.tmj:2:", "malformed JSON"}},
    };
    // Expectations do not stop the loop, so one run shows all the cases that fail, each labelled
    // by its trace.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string message = Refusal(c.text);
        for (const std::string& part : c.mustSay) EXPECT_NE(message.find(part), std::string::npos) << message;
        // A message must stay on one line even when the faulty text, like some of the cases above,
        // is spread over several.
        EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
    }
}

// The same two tiles are written in both formats and must give the same result. Their ids are 0
// and 5, with a gap, so a reader that took a tile's place in the list for its id would be caught.
TEST(TiledMapReader, TilesetsReadAlikeFromXmlAndJsonAndEmbedded) {
    const char* tsx = R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" name="t&amp;s" tilewidth="32" tileheight="32" tilecount="2" columns="0">
 <!-- a comment -->
 <tile id="0">
  <properties><property name="order" type="int" value="2"/><property name="name" value="Top"/></properties>
  <image width="32" height="32" source="../sprites/a.png"/>
 </tile>
 <tile id="5"><image width="16" height="8" source="b.png"/></tile>
</tileset>
)";
    const char* tsj = R"({"name": "t&s", "tilewidth": 32, "tileheight": 32, "tilecount": 2, "columns": 0, "tiles": [
 {"id": 0, "image": "../sprites/a.png", "imagewidth": 32, "imageheight": 32,
  "properties": [{"name": "order", "type": "int", "value": 2}, {"name": "name", "type": "string", "value": "Top"}]},
 {"id": 5, "image": "b.png", "imagewidth": 16, "imageheight": 8}]})";
    for (const auto& [file, text] : {std::pair<std::string, std::string>{"x/t.tsx", tsx}, {"x/t.tsj", tsj}}) {
        SCOPED_TRACE(file);
        host::TiledTileset set = host::TiledMap::ReadTileset(text, file);
        // In the XML the name is written with an entity, which has to be decoded to match the
        // plain "&" of the JSON.
        EXPECT_EQ(set.name, "t&s");
        ASSERT_EQ(set.tiles.size(), 2u);
        const host::TiledTile* top = set.Tile(0);
        ASSERT_TRUE(top);
        // The path comes back just as it was written; ReadTileset does not resolve it against the
        // tileset's folder.
        EXPECT_EQ(top->image, "../sprites/a.png");
        const host::TiledProperty* order = host::TiledMap::Find(top->properties, "order");
        ASSERT_TRUE(order);
        // XML attributes are text, so the declared type "int" is what turns "2" into a whole
        // number, as it already is in the JSON.
        EXPECT_TRUE(order->value.IsNumber() && order->value.integral);
        EXPECT_EQ(order->value.number, 2);
        ASSERT_TRUE(set.Tile(5));
        EXPECT_EQ(set.Tile(5)->width, 16);
        // A tile is looked up by id: 1 is within the list's length but no tile has that id, so the
        // answer is null.
        EXPECT_EQ(set.Tile(1), nullptr);
    }
    // Base64 data reads as the same cells as a list, flip bits dropped.
    auto read = [](const std::string& layer) {
        // No tilesets are given, and the gids are still read: checking them against a tileset is
        // not this reader's task.
        return host::TiledMap::Read(
            R"({"width": 2, "height": 1, "tilewidth": 32, "tileheight": 32, "layers": [)" + layer + "]}", "m.tmj", {});
    };
    // 2147483650 is 2^31 + 2. The top bit is Tiled's mark for a horizontal flip, so the cell must
    // read as gid 2.
    host::TiledMap listed =
        read(R"({"type": "tilelayer", "name": "g", "width": 2, "height": 1, "data": [1, 2147483650]})");
    host::TiledMap packed = read(
        R"({"type": "tilelayer", "name": "g", "width": 2, "height": 1, "encoding": "base64", "data": "AQAAAAIAAIA="})");
    // The list is compared with fixed values first, so that the comparison below cannot pass
    // merely because both forms are misread alike.
    EXPECT_EQ(listed.layers[0].data, (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(packed.layers[0].data, listed.layers[0].data);
}

TEST(TiledMapReader, MalformedTilesetsAreRefusedWithTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"<tileset tilewidth=\"32\" tileheight=\"32\">\n<tile id=\"0\">\n</tileset>", "t.tsx:3:"},
        {"<tileset tilewidth=\"32\" tileheight=\"32\">\n<tile id=\"x\"/>\n</tileset>", "t.tsx:2:"},
        {"<tileset tilewidth=\"32\">\n</tileset>", "t.tsx:1:"},
        {"<tileset tilewidth=\"32\" tileheight=\"32\" name=\"&bogus;\"/>", "t.tsx:1:"},
        {"<!DOCTYPE t [<!ENTITY x \"y\">]>\n<tileset/>", "t.tsx:1:"},
        {"<map/>", "t.tsx:1:"},
    };
    for (const auto& [text, where] : cases) {
        SCOPED_TRACE(text);
        try {
            host::TiledMap::ReadTileset(text, "t.tsx");
            // Does not end the test, so the remaining cases still run. An exception other than
            // TiledError is not caught here and fails the test as a whole.
            ADD_FAILURE() << "read without complaint";
        } catch (const host::TiledError& e) {
            EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
        }
    }
}

}  // namespace
