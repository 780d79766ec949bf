/*
 * Checks the geometry of a Skin: where an alignment code puts the origin, which points count as
 * inside, and how the origin shifts a matrix. setAlignment reads width and height at the moment it
 * is called, so a size must be set before the alignment that is to use it.
 */
#include "engine/media/Skin.h"

#include <gtest/gtest.h>

#include "engine/core/Oxa.h"
#include "platform/d3dx/D3DX8Math.h"

namespace {

// Skins hold a vertex buffer of no vertices: no device is needed.
class SkinTest : public testing::Test {
 protected:
  Oxa engine;
};

}  // namespace

TEST_F(SkinTest, AlignmentCodesPlaceTheOriginLikeANumericKeypad) {
  struct Case {
    int code;
    float x, y;
  } cases[] = {{0, 0, 0},  {1, -5, -2}, {2, 0, -2}, {3, 5, -2}, {4, -5, 0},
               {5, 0, 0},  {6, 5, 0},   {7, -5, 2}, {8, 0, 2},  {9, 5, 2}};
  for (const Case& c : cases) {
    Skin skin;
    skin.width = 10;
    skin.height = 4;
    // A z of 7 beforehand shows that setAlignment writes 0 there as well.
    skin.origin.z = 7;
    skin.setAlignment(c.code);
    EXPECT_EQ(skin.origin, Vector3(c.x, c.y, 0)) << c.code;
  }
}

TEST_F(SkinTest, AlignmentUsesTheSizeAtTheTimeOfTheCall) {
  Skin skin;
  for (int code = 0; code <= 9; ++code) {
    skin.setAlignment(code);
    EXPECT_EQ(skin.origin, Vector3(0, 0, 0)) << code;
  }
  skin.width = 10;
  skin.height = 4;
  skin.setAlignment(9);
  // An origin worked out again from the new width would have x = 50.
  skin.width = 100;
  EXPECT_EQ(skin.origin, Vector3(5, 2, 0));
  // Codes outside the keypad leave the origin where it was.
  skin.setAlignment(10);
  skin.setAlignment(-1);
  EXPECT_EQ(skin.origin, Vector3(5, 2, 0));
}

TEST_F(SkinTest, HitTestTakesTheLeftAndBottomEdgesOnly) {
  Skin skin;
  skin.width = 10;
  skin.height = 4;
  struct Case {
    float x, y;
    bool inside;
  } cases[] = {{-5, -2, true},  {4.99f, 1.99f, true}, {5, 0, false},  {0, 2, false},
               {-5.01f, 0, false}, {0, -2.01f, false}, {0, 0, true}};
  // The third argument is 1000 throughout, yet x and y alone decide.
  for (const Case& c : cases) EXPECT_EQ(skin.isPointInside(c.x, c.y, 1000), c.inside) << c.x << "," << c.y;
}

// Bottom-left alignment at (100, 50): the matrix moves the rectangle's corner onto the
// position, so the picture spans (100, 50) to (110, 54).
TEST_F(SkinTest, AdjustXformMovesTheOriginOntoThePosition) {
  Skin skin;
  skin.width = 10;
  skin.height = 4;
  skin.setAlignment(1);
  D3DXMATRIX m;
  D3DXMatrixIdentity(&m);
  skin.adjustXform(&m);
  // adjustXform has left (5, 2) in the translation. With (100, 50) added it is (105, 52), which
  // takes the corner (-5, -2) to (100, 50).
  m._41 += 100;
  m._42 += 50;
  D3DXVECTOR3 corner(-5, -2, 0), opposite(5, 2, 0), out;
  D3DXVec3TransformCoord(&out, &corner, &m);
  EXPECT_EQ(Vector3(out), Vector3(100, 50, 0));
  D3DXVec3TransformCoord(&out, &opposite, &m);
  EXPECT_EQ(Vector3(out), Vector3(110, 54, 0));
  EXPECT_EQ(skin.getHalfSize(), Vector3(5, 2, 0));
  Vector3 p(1, 2, 3);
  EXPECT_EQ(skin.skin2local(p), p);
  EXPECT_EQ(skin.local2skinAlt(p), p);
}
