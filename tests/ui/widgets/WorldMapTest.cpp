#include "ui/widgets/WorldMap.h"

#include "../UiFixture.h"
#include "engine/media/Skin.h"

namespace {

// A 64 x 32 map and a push-pin texture of two 8 x 8 frames.
class WorldMapTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    map = addTexture("worldmap", 64, 32, {{0, 0, 64, 32}});
    pins = addTexture("pushpin", 16, 8, {{0, 0, 8, 8}, {8, 0, 8, 8}});
  }
  Texture* map = nullptr;
  Texture* pins = nullptr;
};

}  // namespace

TEST_F(WorldMapTest, DirectionsLandOnAnEquirectangularMapScaledAlikeInBothAxes) {
  WorldMap m(10, 20, 5, 2.0f, 1);
  EXPECT_EQ(m.pSkin, map->skins[0]);
  EXPECT_EQ(m.pin->pSkin, pins->skins[1]);
  EXPECT_EQ(m.scale, Vector3(2, 2, 1));
  const struct {
    Vector3 direction;
    float x, y;
  } cases[] = {
      {{0, 0, -1}, 10, 20},   // longitude 0: the horizontal centre
      {{1, 0, 0}, 42, 20},    // a quarter turn east
      {{-1, 0, 0}, -22, 20},  // a quarter turn west
      {{0, 0, 1}, 74, 20},    // half a turn: the right edge
      {{0, 1, 0}, 42, 52},    // the north pole: the top edge
      {{0, -1, 0}, 42, -12},  // the south pole: the bottom edge
  };
  for (const auto& c : cases) {
    m.project(c.direction.x, c.direction.y, c.direction.z);
    EXPECT_NEAR(m.pin->position.x, c.x, 1e-3) << c.direction.x << " " << c.direction.y << " " << c.direction.z;
    EXPECT_NEAR(m.pin->position.y, c.y, 1e-3) << c.direction.x << " " << c.direction.y << " " << c.direction.z;
    EXPECT_EQ(m.pin->position.z, 5.0f);
  }
}
