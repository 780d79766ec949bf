/*
 * Checks how a drawable object builds its transform, bounds and hit areas, and when it is drawn.
 * Tests set fields or call setters, then read the matrix, the engine's counters or pixels grabbed
 * from the screen. Setters such as setPosition and setSkin refresh the transform themselves, while
 * a test that writes fields directly has to trigger an update before reading. The engine comes
 * from the fixture, so counters are compared with an earlier reading where earlier drawing or
 * updates could matter.
 */
#include "engine/core/Renderable.h"

#include <cmath>
#include <cstring>

#include "engine/core/Context.h"
#include "engine/core/PropertyContainer.h"
#include "engine/media/TextureFixture.h"
#include "engine/media/Quad.h"
#include "engine/media/Skin.h"
#include "platform/d3dx/D3DX8Math.h"

namespace {

class RenderableTest : public TextureFixture {
 protected:
  // Takes the point by value because local2world wants a pointer it can be given from a
  // temporary's copy.
  static Vector3 world(Renderable& r, Vector3 p) {
    Vector3 out;
    r.local2world(&out, &p);
    return out;
  }
  // The tolerance is absolute and per component; a quarter turn in float leaves a tiny cosine, so
  // exact equality would fail.
  static void expectNear(Vector3 got, Vector3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4);
    EXPECT_NEAR(got.y, want.y, 1e-4);
    EXPECT_NEAR(got.z, want.z, 1e-4);
  }
};

}  // namespace

TEST_F(RenderableTest, NewObjectIsIdentityWhiteAndUnboundedAndDontRenderSkipsEverything) {
  Renderable r;
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  // A bytewise compare is stricter than ==: an element of -0 would fail here.
  EXPECT_EQ(std::memcmp(&r.xform, &identity, sizeof identity), 0);
  EXPECT_EQ(r.color, 0xFFFFFFFFu);
  EXPECT_EQ(r.boundingRadius, 0);
  // With this flag render returns before the object is even counted, unlike a culled object, which
  // is counted but not as visible.
  r.bDontRender = true;
  int before = engine->statRenderables;
  r.render();
  EXPECT_EQ(engine->statRenderables, before);
  r.setPosition(3, 4, 5);
  // The move lands in the fourth row, as points are row vectors, and shows without a separate
  // update.
  EXPECT_EQ(r.xform._41, 3);
  EXPECT_EQ(r.xform._43, 5);
  EXPECT_EQ(r.xform._11, 1);
  EXPECT_EQ(r.xform._12, 0);
}

// pre-transform, skin origin, scale, rotation, post-scale, translation, post-transform.
TEST_F(RenderableTest, TransformAppliesTheSkinOriginBeforeScaleRotationAndPosition) {
  Skin skin;
  skin.width = 10;
  skin.height = 4;
  skin.setAlignment(1);
  Renderable r;
  r.scale = Vector3(2, 2, 1);
  r.rotation = Vector3(0, 0, float(M_PI / 2));
  // Stretching y only after the turn is what makes the order visible: done before it, (20, 8)
  // would become (20, 24), turn to (-24, 20) and end at (76, 70).
  r.postScale = Vector3(1, 3, 1);
  r.position = Vector3(100, 50, 0);
  r.setSkin(&skin);
  expectNear(world(r, Vector3(-5, -2, 0)), Vector3(100, 50, 0));  // the origin lands on the position
  // (5, 2) is (10, 4) from the origin, scaled to (20, 8), turned to (-8, 20), post-scaled to (-8, 60).
  expectNear(world(r, Vector3(5, 2, 0)), Vector3(92, 110, 0));
  D3DXMATRIX post;
  D3DXMatrixTranslation(&post, 0, 0, 7);
  r.setPostXform(&post);
  expectNear(world(r, Vector3(-5, -2, 0)), Vector3(100, 50, 7));
  // The centre follows local (0, 0, 0), not the position: (5, 2) from the origin, scaled to (10,
  // 4), turned to (-4, 10), post-scaled to (-4, 30), so it lies at (96, 80, 7).
  expectNear(r.worldCenter, world(r, Vector3(0, 0, 0)));

  int updates = engine->statUpdateVisuals;
  // Setting the skin it already has must cost no update; the scale change below costs exactly one.
  r.setSkin(&skin);
  EXPECT_EQ(engine->statUpdateVisuals, updates);
  r.setScaleXY(1);
  EXPECT_EQ(engine->statUpdateVisuals, updates + 1);
}

// The transform is built without whole matrix products where a step only scales or turns in
// the screen's plane; it must stay the full product of every step, element for element.
TEST_F(RenderableTest, TransformEqualsTheFullProductOfItsSteps) {
  struct Case {
    const char* name;
    Vector3 scale, rotation, postScale;
    bool pre, post;  // a sheared pre-transform, a turned and moved post-transform
  };
  const Case cases[] = {
      {"nothing", {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, false, false},
      {"scale", {0.5f, 3, 2}, {0, 0, 0}, {1, 1, 1}, false, false},
      {"turn in the plane", {1, 1, 1}, {0, 0, 2.3f}, {1, 1, 1}, false, false},
      {"negative turn, mirrored", {-1.5f, 0.25f, 1}, {0, 0, -0.7f}, {1, 1, 1}, false, false},
      {"every step", {0.5f, 0.75f, 1}, {0, 0, 5.9f}, {2, -1, 1}, true, true},
      {"turns out of the plane", {2, 2, 2}, {0.3f, -1.1f, 0.4f}, {1, 1, 3}, false, true},
      {"post-scale only", {1, 1, 1}, {0, 0, 0}, {1, 2.5f, 1}, true, false},
  };
  Skin skin;
  skin.width = 10;
  skin.height = 4;
  skin.setAlignment(9);
  for (const Case& c : cases) {
    Renderable r;
    // Assigned directly, so setSkin's update is bypassed and updateXform below builds the matrix
    // from the finished set of fields.
    r.pSkin = &skin;
    r.scale = c.scale, r.rotation = c.rotation, r.postScale = c.postScale;
    r.position = Vector3(-120.5f, 33.25f, 4);
    if (c.pre) {
      D3DXMATRIX shear;
      D3DXMatrixIdentity(&shear);
      // Takes (1, 1) to (1.3, 7.8): x gains 0.3 of y, y loses 0.2 of x and moves up 7.
      shear._21 = 0.3f, shear._12 = -0.2f, shear._42 = 7;
      r.setPreXform(&shear);
    }
    if (c.post) {
      D3DXMATRIX turn, move, post;
      D3DXMatrixRotationZ(&turn, 0.9f);
      D3DXMatrixTranslation(&move, 5, -6, 1);
      // The left factor acts first on row vectors, so this turns about the origin and then moves.
      D3DXMatrixMultiply(&post, &turn, &move);
      r.setPostXform(&post);
    }
    r.updateXform();

    // The reference starts from the pre-transform and multiplies each step on the right, in the
    // order the object must apply them.
    D3DXMATRIX want = r.getPreXform(), step;
    skin.adjustXform(&want);
    D3DXMatrixScaling(&step, c.scale.x, c.scale.y, c.scale.z);
    D3DXMatrixMultiply(&want, &want, &step);
    // The arguments are yaw, pitch, roll, hence y, x, z.
    D3DXMatrixRotationYawPitchRoll(&step, c.rotation.y, c.rotation.x, c.rotation.z);
    D3DXMatrixMultiply(&want, &want, &step);
    D3DXMatrixScaling(&step, c.postScale.x, c.postScale.y, c.postScale.z);
    D3DXMatrixMultiply(&want, &want, &step);
    // Adding to the fourth row equals a product with a translation matrix, because the fourth
    // column is still 0, 0, 0, 1.
    want._41 += r.position.x, want._42 += r.position.y, want._43 += r.position.z;
    D3DXMatrixMultiply(&want, &want, &r.getPostXform());
    // Exact equality on floats: a shortcut in updateXform must round as the full product does, not
    // just come close.
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) EXPECT_EQ(r.xform.m[i][j], want.m[i][j]) << c.name << " [" << i << "][" << j << "]";
    r.pSkin = nullptr;
  }
}

TEST_F(RenderableTest, CirclesAreStrictAndHitsGoThroughTheSkin) {
  Skin skin;  // a plain skin draws nothing but bounds and hits like a rectangle
  skin.width = 6;
  skin.height = 8;
  Renderable a, b;
  // Set before skin and position, so that the updates these cause also build the inverse the hit
  // tests need.
  a.bHasInvXform = b.bHasInvXform = true;
  a.setSkin(&skin);
  b.setSkin(&skin);
  // Half the diagonal of 6 by 8: the root of 9 + 16.
  EXPECT_FLOAT_EQ(a.boundingRadius, 5);
  EXPECT_FALSE(a.isPointInsideBounds(Vector3(5, 0, 0)));
  EXPECT_TRUE(a.isPointInsideBounds(Vector3(4.99f, 0, 0)));
  a.collisionSensitivity = 0.5f;
  EXPECT_FALSE(a.isPointInsideCollisionBounds(Vector3(2.5f, 0, 0)));
  EXPECT_TRUE(a.isPointInsideCollisionBounds(Vector3(2.4f, 0, 0)));
  b.setPosition(7.5f, 0, 0);  // radii 2.5 + 5: touching exactly
  EXPECT_FALSE(a.collide(&b));
  b.setPosition(7.4f, 0, 0);
  EXPECT_TRUE(a.collide(&b));
  // In b's own space this is (-2.9, -3.9), just within the half sizes 3 and 4. The next point,
  // (3.1, 0), is inside the circle of 5 but outside the rectangle, so the skin decides.
  EXPECT_TRUE(b.isPointInside(Vector3(7.4f - 2.9f, -3.9f, 0)));
  EXPECT_FALSE(b.isPointInside(Vector3(7.4f + 3.1f, 0, 0)));
  Renderable none;
  none.bHasInvXform = true;
  EXPECT_FALSE(none.isPointInside(Vector3(0, 0, 0)));

  Renderable skipped;
  // Must precede setSkin, which would otherwise replace the radius 9 with the skin's 5. The centre
  // is not kept up either, and calcVisibility simply answers visible.
  skipped.bSkipVisibility = true;
  skipped.boundingRadius = 9;
  skipped.setSkin(&skin);
  skipped.setPosition(50, 0, 0);
  EXPECT_EQ(skipped.boundingRadius, 9);
  EXPECT_EQ(skipped.worldCenter, Vector3(0, 0, 0));
  skipped.bVisible = false;
  skipped.calcVisibility();
  EXPECT_TRUE(skipped.bVisible);
}

// An object outside its context's view is culled; drawAt draws wherever the camera looks.
// The view is the fixture's camera at the origin; the current context looks far away.
TEST_F(RenderableTest, RenderDrawsTheSkinInTheObjectsColourAndCullsOutsideTheView) {
  std::string path = writeImage("white.tga", 8, 4, [](int, int) { return 0xFFFFFFFFu; });
  Texture t(path, 0);
  Quad* q = frame(t, 0);
  q->setAlignment(7);  // top-left corner on the position
  Context context;
  engine->pCurrentContext = &context;
  Renderable r;
  r.color = 0xFF00FF00;
  r.setSkin(q);
  r.setPosition(10, 20, 0);
  r.render();
  EXPECT_EQ(engine->statVisibleRenderables, 1);

  Renderable far;
  far.setSkin(q);
  far.setPosition(2000, 0, 0);
  far.render();
  // The culled object still counts as rendered, just not as visible.
  EXPECT_EQ(engine->statRenderables, 2);
  EXPECT_EQ(engine->statVisibleRenderables, 1);

  context.camera->position.x = 5000;
  context.camera->tick(0, 0);
  q->drawAt(-100, 0, 0, 0xFFFF0000);
  // The context is a local, so the engine must not keep pointing at it after the test.
  engine->pCurrentContext = nullptr;
  auto img = grab();
  // World (0, 0) is pixel (400, 300) with y upwards, so (10, 20) starts at (410, 280). The 8 by 4
  // frame covers x 410 to 417 and y 280 to 283; 418 and 284 are the first pixels outside.
  EXPECT_EQ(at(*img, 410, 280), 0xFF00FF00u);
  EXPECT_EQ(at(*img, 417, 283), 0xFF00FF00u);
  EXPECT_EQ(at(*img, 418, 283), 0xFF000000u);
  EXPECT_EQ(at(*img, 410, 284), 0xFF000000u);
  EXPECT_EQ(at(*img, 300, 300), 0xFFFF0000u);
  EXPECT_EQ(at(*img, 307, 303), 0xFFFF0000u);
}

using RenderableDeathTest = RenderableTest;

TEST_F(RenderableDeathTest, InverseIsRequiredAndMustExist) {
  // This style starts the program anew for each death statement and runs the test up to it, so the
  // setup above each one is repeated in the child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Renderable r;
  // Without an inverse this query answers false, where world2local stops the program.
  EXPECT_FALSE(r.isUnderPointer());
  Vector3 p(0, 0, 0), out;
  EXPECT_DEATH(r.world2local(&out, &p), "bHasInvXform");
  r.bHasInvXform = true;
  // A zero scale flattens x, which leaves the matrix without an inverse.
  r.scale = Vector3(0, 1, 1);
  EXPECT_DEATH(r.updateXform(), "Matrix inversion failed.");
  r.bSkipVisibility = true;
  EXPECT_DEATH(r.isPointInsideBounds(p), "!bSkipVisibility");
}

TEST_F(RenderableTest, DebugLevelsDrawTheCirclesAndAnOwnedSkinGoesWithItsObject) {
  Renderable* r = new Renderable();
  Skin* skin = new Skin();
  skin->width = skin->height = 20;
  // From here the object deletes the skin, which is why both are made with new.
  r->bOwnsSkin = true;
  r->setSkin(skin);
  engine->debugLevel = 0x10 | 0x20;
  int vertices = engine->statVertices;
  r->render();
  // Two circles of 64 points and the two lines of the cross; the plain skin adds nothing.
  EXPECT_EQ(engine->statVertices - vertices, 64 + 64 + 4);
  EXPECT_EQ(engine->debugLevel, 0x30);
  // Without kept bounds there are no circles to draw, even with the debug levels still on.
  r->bSkipVisibility = true;
  vertices = engine->statVertices;
  r->render();
  EXPECT_EQ(engine->statVertices, vertices);
  engine->debugLevel = 0;
  r->bSkipVisibility = false;
  r->render();

  std::unique_ptr<PropertyContainer> owned(r->createPropertyContainer());
  // The pointer member shows as its target's class and id.
  EXPECT_EQ(owned->toString().find(",Skin"), std::string::npos) << owned->toString();
  // Ownership decides what is listed: a shared skin appears as a reference, an owned one does not.
  r->bOwnsSkin = false;
  std::unique_ptr<PropertyContainer> shared(r->createPropertyContainer());
  const std::string text = shared->toString();
  for (const char* name : {"collisionSensitivity", "position(", "rotation(", "scale(", "color:ffffffff", ",Skin"})
    EXPECT_NE(text.find(name), std::string::npos) << name << " in " << text;
  r->bOwnsSkin = true;
  r->destroy();  // the skin with it: the leak check would see it otherwise
}
