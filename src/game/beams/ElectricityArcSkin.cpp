/*
 * Shapes a textured strip from a row of knots in two stages. setLength works out each knot's rest
 * position, texture place, amplitude and bow; tick turns the phases, writes the final vertices and
 * uploads them. attachSource must come before both, because they read the source's size. A new
 * length therefore reaches the screen with the next tick.
 */
#include "game/beams/ElectricityArcSkin.h"

#include <cmath>
#include <numbers>

#include "engine/core/ErrorManager.h"
#include "engine/core/GameRandom.h"

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}

ElectricityArcSkin::ElectricityArcSkin(int count, int arcMode) : mode(arcMode), knotCount(count) {
  if (!(count <= MAXKNOTS)) ::fatalAssertion("numKnots<=MAXKNOTS", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  // Knot positions divide by count - 1, so one knot would divide by zero.
  OXA_ASSERT(count >= 2);
  vertexBuffer.setSize(2 * count);
}

void ElectricityArcSkin::updateSizeFromTexture() {
  for (int i = 0; i < knotCount; ++i) {
    Vertex& top = vertexBuffer.pVertices[2 * i];
    Vertex& bottom = vertexBuffer.pVertices[2 * i + 1];
    top = Vertex{-1, -1, 0, 0xFFFFFFFF, -1, vTop};
    bottom = Vertex{-1, -1, 0, 0xFFFFFFFF, -1, vBottom};
    Knot& k = knots[i];
    if (mode == MODE_RANDOM) {
      k.phase = gameRandomFraction() * 2 * PI;
      const float sign = gameRandom() % 2 == 1 ? 1.0f : -1.0f;
      // One to four turns a second, in either direction.
      k.speed = sign * (2 * PI + gameRandomFraction() * 6 * PI);
    } else if (mode == MODE_WAVE) {
      // The phases spread over one full turn from first knot to last, which makes one wave along
      // the strip.
      k.phase = float(i) / float(knotCount - 1) * 2 * PI;
      k.speed = 4 * PI;
    }
  }
}

void ElectricityArcSkin::attachSource(Quad* from) {
  source = from;
  pTexture = from->pTexture;
  updateSizeFromTexture();
  // The texture window must be in place before the reset that follows, since that is where the
  // vertices get their v values; setLength and tick write u but not v.
  uLeft = from->uLeft, vTop = from->vTop, uRight = from->uRight, vBottom = from->vBottom;
  textureRect = from->textureRect;
  updateSizeFromTexture();
  height = from->height;
}

void ElectricityArcSkin::setLength(float length, float a, float b) {
  const float L = length < 0 ? 0 : length;
  width = L;
  // With a source 256 wide and u from 0 to 1, a length of 512 gives uEnd 2, so the texture repeats
  // instead of stretching.
  const float uEnd = uLeft + (uRight - uLeft) * L / source->width;
  for (int i = 0; i < knotCount; ++i) {
    const float f = float(i) / float(knotCount - 1);
    Knot& k = knots[i];
    k.x = L / 2 - f * L;
    k.u = uEnd + f * (uLeft - uEnd);
    vertexBuffer.pVertices[2 * i].x = vertexBuffer.pVertices[2 * i + 1].x = k.x;
    vertexBuffer.pVertices[2 * i].u = vertexBuffer.pVertices[2 * i + 1].u = k.u;
    // The sine holds both ends still. At length 320 with 16 knots and a = 1 the middle moves by
    // about 20; in random mode a fresh factor between 1/8 and 1/4 is drawn on each call.
    k.amplitude = a * std::sin(PI * f) * L / float(knotCount);
    if (mode == MODE_RANDOM) k.amplitude *= 0.125f + 0.125f * gameRandomFraction();
    if (mode == MODE_FLAT) k.amplitude = 0;
    k.bow = -b * (L / 8) * std::sin(PI * f);
  }
}

void ElectricityArcSkin::tick(double, double dt) {
  for (int i = 0; i < knotCount; ++i) {
    const float f = float(i) / float(knotCount - 1);
    Knot& k = knots[i];
    // A pinch of 0.5 leaves the ends half as thick as the middle.
    const float half = source->height * 0.5f * thicknessScale * (1 - pinch + pinch * std::sin(PI * f));
    k.phase += k.speed * float(dt);
    Vertex& top = vertexBuffer.pVertices[2 * i];
    Vertex& bottom = vertexBuffer.pVertices[2 * i + 1];
    const float amplitude = k.amplitude * waveStrength;
    if (mode == MODE_RANDOM) top.x = bottom.x = k.x + amplitude * std::cos(k.phase);
    const float y = k.bow + amplitude * std::sin(k.phase);
    top.y = y + half;
    bottom.y = y - half;
    top.z = bottom.z = 0;
    top.u = bottom.u = k.u + uScroll;
  }
  vertexBuffer.update();
}
