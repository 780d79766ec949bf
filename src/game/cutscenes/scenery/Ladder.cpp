/*
 * Builds a textured strip along a path: layout samples the path at rung distances, sets a vertex
 * to either side and uploads the buffer. It rebuilds the whole strip on each call, so the length
 * may grow or shrink freely.
 */
#include "game/cutscenes/scenery/Ladder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Quad.h"
#include "engine/media/Texture.h"
#include "game/movers/BezierPath.h"

Ladder::Ladder() : quad(new Quad()) {
  bOwnsSkin = true;
  quad->pTexture = oxa->pResourceManager->get<Texture>("ladder");
  quad->updateSizeFromTexture();
  setSkin(quad);
}

Ladder::~Ladder() = default;

void Ladder::layout(BezierPath* path, float length) {
  constexpr float RUNG = 12.0f;
  const float L = std::max(length, 0.0f);
  // Length 30 gives 4 pairs, at 0, 12, 24 and 30. At length 24 the last two pairs coincide.
  const int n = 2 * int(std::trunc(L / RUNG + 2.0f));
  Texture* texture = quad->getTexture();
  const Skin* first = texture->skins.front();
  const float halfWidth = first->height / 2.0f;
  quad->vertexBuffer.setSize(n);
  for (int i = 0; i < n; ++i) {
    const float d = std::min(RUNG * float(i / 2), L);
    Vector3 p;
    float a = 0;
    path->evaluate(&p, d, &a);
    const float side = (i % 2 == 0 ? 0.5f : -0.5f) * std::numbers::pi_v<float>;
    // The picture's height spans the ladder's width, and u counts texture widths: 1.5 at distance
    // 96 on a 64 wide texture.
    quad->vertexBuffer.pVertices[i] = Vertex{p.x + halfWidth * std::cos(a + side), p.y + halfWidth * std::sin(a + side),
                                             p.z, 0xFFFFFFFF, d / float(texture->width),
                                             i % 2 == 0 ? 0.0f : first->height / float(texture->height)};
  }
  quad->vertexBuffer.update();
}
