#include <gtest/gtest.h>

#include "engine/media/GraphicsFixture.h"
#include "game/core/GameObject.h"

namespace {

// A child that notes how many objects the frame had counted when its turn came.
class CountingChild : public Renderable {
 public:
  void render() override { seenAt = oxa->statRenderables; }
  int seenAt = -1;
};

class GameObjectDrawTest : public GraphicsFixture {
 protected:
  void SetUp() override { start(windowed()); }
};

}  // namespace

// The object is drawn before its children unless it asks for its children first.
TEST_F(GameObjectDrawTest, ChildrenBehindOnlyWhenAsked) {
  for (bool childrenFirst : {false, true}) {
    GameObject o;
    o.bRenderChildrenFirst = childrenFirst;
    auto* child = new CountingChild();
    o.addChild(child);
    const int before = engine->statRenderables;
    o.render();
    EXPECT_EQ(child->seenAt, childrenFirst ? before : before + 1) << childrenFirst;
    EXPECT_EQ(engine->statRenderables, before + 1);
  }
}
