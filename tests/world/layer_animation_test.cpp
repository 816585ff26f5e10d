// Layer animation: image indexes wrap by their sprite's frame count, and
// tilemaps step through their tileset's frames by its frame time.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/frame_timer.h"
#include "resources/background.h"
#include "resources/game_header.h"
#include "resources/room.h"
#include "resources/sprite.h"
#include "world/layer.h"
#include "world/run.h"

namespace {

// Steps a room's layers with Room_UpdateLayers and checks the frame that sprite elements and
// tilemaps reach. The fixture fixes the timer at 60 frames a second, because tilemap speed is
// judged against it, and makes one layer for Add to fill. Header and timer rate are global, so
// SetUp saves them and TearDown puts them back.
class LayerAnimation : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = Header();
        savedRate = GameFrameTimer().GetFPS();
        Header().version2 = true;
        Layers_InitPools();
        GameFrameTimer().SetFPS(60);
        layer = Layers_CreateLayer(&room, 0, "Anim");
    }
    void TearDown() override {
        GameFrameTimer().SetFPS(savedRate);
        Header() = saved;
    }

    CLayerElement* Add(int32_t kind) {
        CLayerElement* e = Layers_AllocElement(kind);
        Layers_AddNewElement(&room, layer, e, false);
        return e;
    }

    GameHeaderInfo saved;
    double savedRate = 60;
    CRoom room;
    CLayer* layer = nullptr;
};

TEST_F(LayerAnimation, SpriteElementIndexWrapsOnceByFrameCount) {
    auto sprite = std::make_unique<CSprite>();
    sprite->frames = 3;
    const int32_t index = Sprite_Append(std::move(sprite), "spr_anim_test");
    CLayerElement* forward = Add(kLayerElementSprite);
    CLayerElement* backward = Add(kLayerElementSprite);
    forward->spriteIndex = backward->spriteIndex = index;
    forward->speedType = backward->speedType = 1;
    forward->imageSpeed = 1;
    backward->imageSpeed = -1;
    // Both start at 0 and move one image per update: forward 1, 2, then 3 wraps to 0; backward -1
    // wraps to 2, then 1, 0 and 2 again.
    const float wantForward[] = {1, 2, 0, 1}, wantBackward[] = {2, 1, 0, 2};
    for (int frame = 0; frame < 4; ++frame) {
        Room_UpdateLayers(&room);
        EXPECT_FLOAT_EQ(forward->imageIndex, wantForward[frame]) << frame;
        EXPECT_FLOAT_EQ(backward->imageIndex, wantBackward[frame]) << frame;
    }
    Sprite_Delete(index);
}

TEST_F(LayerAnimation, TilemapFramesFollowTheFrameTimeAndZeroTimesStandStill) {
    const int32_t tileset = Background_AddEmpty();
    CBackground* b = Background_Data(tileset);
    ASSERT_NE(b, nullptr);
    b->framesPerTile = 4;
    b->frameLength = 100000;  // ten frames a second at sixty drawn frames
    CLayerElement* map = Add(kLayerElementTilemap);
    map->tileset = tileset;
    // Six updates at 60 a second last a tenth of a second, which is one tile frame.
    for (int i = 0; i < 6; ++i) Room_UpdateLayers(&room);
    EXPECT_NEAR(map->frame, 1.0f, 1e-4f);
    for (int i = 0; i < 18; ++i) Room_UpdateLayers(&room);
    // Rounding may leave the frame just under 4 or just over 0; adding 0.5 before the modulo
    // brings both close to 0.5.
    EXPECT_NEAR(std::fmod(map->frame + 0.5f, 4.0f), 0.5f, 1e-3f);  // back at 0 after 24 frames

    const float before = map->frame;
    b->frameLength = 0;
    Room_UpdateLayers(&room);
    EXPECT_FLOAT_EQ(map->frame, before);
}

}  // namespace
