/*
 * Builds an object's world matrix, measures its bounding circle through that matrix and draws its
 * skin with it. The setters store their value and call updateXform, which runs calcXform and then
 * calcBounds, in that order because the bounds are read from the new matrix. Rendering, culling
 * and the hit tests use the stored results, so a field written directly shows only after the next
 * updateXform.
 */
#include "engine/core/Renderable.h"

#include <cmath>
#include <cstring>

#include "engine/core/Context.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/Oxa.h"
#include "engine/core/PointerDispatcher.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/PropertyFloat.h"
#include "engine/core/PropertyPointer.h"
#include "engine/core/PropertyUColor.h"
#include "engine/media/Camera.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Skin.h"
#include "engine/media/VertexBuffer.h"
#include "engine/net/Packet.h"
#include "platform/d3dx/D3DX8Math.h"

OXA_IMPLEMENT_CLASS(Renderable, OxaBase, makeRegisteredObject<Renderable>)

namespace {
float distanceSquared(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

// Every particle and sprite rebuilds its transform each frame it moves. Right-multiplying by a
// scaling, by a turn about z or by the identity changes only some columns; these are the full
// products term for term, less the terms that are exact zeros, so the results are the same.
void scaleColumns(D3DXMATRIX* m, const Vector3& s) {
  for (auto& row : m->m) row[0] *= s.x, row[1] *= s.y, row[2] *= s.z;
}

void turnAboutZ(D3DXMATRIX* m, float c, float s) {
  for (auto& row : m->m) {
    // Both old values are read before row[0] is overwritten, since row[1] needs them too. With c =
    // 0 and s = 1 the row (1, 0) becomes (0, 1).
    const float a = row[0], b = row[1];
    row[0] = a * c + b * -s;
    row[1] = a * s + b * c;
  }
}

// Bit for bit: a matrix that only compares equal to the identity is multiplied as before.
bool isIdentity(const D3DXMATRIX& m) {
  // An entry of -0 equals 0 but differs in its bits, so such a matrix does not count as the
  // identity.
  static const float identity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  return std::memcmp(m.m, identity, sizeof identity) == 0;
}
}  // namespace

Renderable::Renderable() {
  D3DXMatrixIdentity(&xform);
  D3DXMatrixIdentity(&invXform);
  D3DXMatrixIdentity(&preXform);
  D3DXMatrixIdentity(&postXform);
}

Renderable::~Renderable() {
  if (bOwnsSkin && pSkin) pSkin->destroy();
  pSkin = nullptr;
}

// Vectors are rows here, so what is multiplied in later acts later: scale, rotation, post-scale,
// then the move. After a quarter turn about z, a postScale.x of 2 therefore stretches what was the
// object's own y axis.
void Renderable::calcLocalXform(D3DXMATRIX* m) {
  if (scale.x != 1 || scale.y != 1 || scale.z != 1) scaleColumns(m, scale);
  if (rotation.x != 0 || rotation.y != 0 || rotation.z != 0) {
    // A turn in the screen's plane alone (most particles and sprites) is the whole product of
    // the three turns, to the bit: the other two are identities.
    if (rotation.x == 0 && rotation.y == 0) {
      // A particle keeps its roll while it moves: the sine and cosine are worked out once.
      if (rotation.z != turnAngle) turnAngle = rotation.z, turnCos = std::cos(turnAngle), turnSin = std::sin(turnAngle);
      turnAboutZ(m, turnCos, turnSin);
    } else {
      D3DXMATRIX step;
      // The order of the arguments is yaw, pitch, roll, which is why y comes before x.
      D3DXMatrixRotationYawPitchRoll(&step, rotation.y, rotation.x, rotation.z);
      D3DXMatrixMultiply(m, m, &step);
    }
  }
  if (postScale.x != 1 || postScale.y != 1 || postScale.z != 1) scaleColumns(m, postScale);
  // Adding to the last row equals multiplying by a translation as long as the fourth column is (0,
  // 0, 0, 1).
  m->_41 += position.x;
  m->_42 += position.y;
  m->_43 += position.z;
}

// The free pre-matrix acts first, then the skin's adjustment, the object's own transform and the
// post-matrix. The inverse is taken last so that it covers them all.
void Renderable::calcXform() {
  if (bPreXform) xform = preXform;
  else D3DXMatrixIdentity(&xform);
  if (pSkin) pSkin->adjustXform(&xform);
  calcLocalXform(&xform);
  if (bPostXform) D3DXMatrixMultiply(&xform, &xform, &postXform);
  if (bHasInvXform) {
    if (oxa) ++oxa->statInvXforms;
    // The inversion fails for a matrix that flattens space, so an object with bHasInvXform that is
    // scaled to 0 on an axis ends up here.
    if (!D3DXMatrixInverse(&invXform, nullptr, &xform)) OXA_ERROR("Matrix inversion failed.");
  }
}

void Renderable::calcBounds() {
  // Centre and radius are not kept up for such an object, which is why the bounds tests assert
  // that the flag is off.
  if (bSkipVisibility) return;
  const Vector3 zero(0, 0, 0);
  local2world(&worldCenter, &zero);
  // Without a skin the centre still follows the object, but the radius keeps its last value.
  if (!pSkin) return;
  const Vector3 corner = pSkin->getHalfSize();
  Vector3 out;
  D3DXVec3TransformCoord(&out, &corner, &xform);
  // A half-size of (3, 4, 0) under a plain scale of 2 lands at (6, 8, 0), giving a radius of 10
  // when the centre is the origin.
  boundingRadius = std::sqrt(distanceSquared(out, worldCenter));
}

void Renderable::calcVisibility() {
  Context* context = oxa ? oxa->pCurrentContext : nullptr;
  // Outside any context's rendering there is no view to cull against.
  if (bSkipVisibility || !context || !context->camera) {
    bVisible = true;
    return;
  }
  // The view rectangle is asked for at the object's own depth.
  const ViewRect v = context->camera->getViewRect(worldCenter.z);
  const float r = boundingRadius;
  // Tests the square around the circle, edges included: with left = 0 and r = 5 a centre at x = -5
  // is still visible. Top is the larger y.
  bVisible = worldCenter.x + r >= v.left && worldCenter.x - r <= v.right && worldCenter.y - r <= v.top &&
             worldCenter.y + r >= v.bottom;
}

bool Renderable::isPointInside(Vector3 p) {
  if (!pSkin) return false;
  Vector3 local;
  // The point comes in world coordinates and the skin tests its own, so this needs the inverse
  // matrix.
  world2local(&local, &p);
  return pSkin->isPointInside(local.x, local.y, local.z);
}

bool Renderable::isPointInsideBounds(Vector3 p) {
  OXA_ASSERT(!bSkipVisibility);
  return distanceSquared(p, worldCenter) < boundingRadius * boundingRadius;
}

bool Renderable::isPointInsideCollisionBounds(Vector3 p) {
  OXA_ASSERT(!bSkipVisibility);
  const float r = boundingRadius * collisionSensitivity;
  return distanceSquared(p, worldCenter) < r * r;
}

bool Renderable::collide(Renderable* other) {
  if (oxa) ++oxa->statCollisions;
  OXA_ASSERT(!bSkipVisibility && !other->bSkipVisibility);
  // Each radius is shrunk or grown by its own sensitivity: radii 10 and 6 at 0.5 give 8, so
  // centres exactly 8 apart do not collide. The distance includes z.
  const float r = boundingRadius * collisionSensitivity + other->boundingRadius * other->collisionSensitivity;
  return distanceSquared(other->worldCenter, worldCenter) < r * r;
}

Vector3* Renderable::local2world(Vector3* out, const Vector3* p) {
  Vector3 q = pSkin ? pSkin->skin2local(*p) : *p;
  D3DXVec3TransformCoord(out, &q, &xform);
  return out;
}

Vector3* Renderable::world2local(Vector3* out, const Vector3* p) {
  OXA_ASSERT(bHasInvXform);
  D3DXVec3TransformCoord(out, p, &invXform);
  // Undoes local2world in reverse order: the matrix first, then the skin's own mapping.
  if (pSkin) *out = pSkin->local2skin(*out);
  return out;
}

void Renderable::updateXform() {
  if (oxa) {
    ++oxa->statUpdateVisuals;
    // Remembered so that render can mark objects updated in the current frame.
    lastUpdateFrame = oxa->frameCount;
  }
  calcXform();
  calcBounds();
}

void Renderable::setScaleXY(float s) {
  scale.x = scale.y = s;
  updateXform();
}

void Renderable::setPostScale(float x, float y, float z) {
  postScale = Vector3(x, y, z);
  updateXform();
}

void Renderable::setPostScaleXY(float s) {
  postScale.x = postScale.y = s;
  updateXform();
}

void Renderable::setPreXform(const D3DXMATRIX* m) {
  preXform = *m;
  bPreXform = !isIdentity(preXform);
  updateXform();
}

void Renderable::setPostXform(const D3DXMATRIX* m) {
  postXform = *m;
  bPostXform = !isIdentity(postXform);
  updateXform();
}

void Renderable::setPosition(float x, float y, float z) {
  position = Vector3(x, y, z);
  updateXform();
}

void Renderable::setSkin(Skin* skin) {
  // The same skin again does no work; if the skin's size has changed, updateXform must be called
  // directly.
  if (skin == pSkin) return;
  pSkin = skin;
  updateXform();
}

// A null argument leaves that value as it is, so this cannot remove a skin; setSkin(nullptr) does.
// All the changes share one update.
void Renderable::setSkinAndTransform(Skin* skin, const Vector3* p, const Vector3* r, const Vector3* s) {
  if (skin) pSkin = skin;
  if (p) position = *p;
  if (r) rotation = *r;
  if (s) scale = *s;
  updateXform();
}

bool Renderable::isUnderPointer() {
  // Without an inverse the answer is no, rather than world2local's failed assertion.
  if (bSkipVisibility || !bHasInvXform) return false;
  return isPointInside(findContext()->pointerPosition);
}

void Renderable::applyColorStates() {
  OxaGraphics* g = oxa->pOxaGraphics;
  if (g->bAlphaPass) return;
  // Multiplying by full white changes nothing, so the first argument is taken alone. Colour and
  // alpha are decided separately: 0x80FFFFFF selects for the colour but modulates the alpha.
  g->dxDevice->SetTextureStageState(0, D3DTSS_COLOROP,
                                    (color & 0xFFFFFF) == 0xFFFFFF ? D3DTOP_SELECTARG1 : D3DTOP_MODULATE);
  g->dxDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, (color >> 24) == 0xFF ? D3DTOP_SELECTARG1 : D3DTOP_MODULATE);
}

void Renderable::drawCircle(float radius, uint32_t circleColor, int firstStep) {
  VertexBuffer buffer(64);
  for (int i = 0; i < 64; ++i) {
    const float a = float(firstStep + i) * 6.28f / 64;
    buffer.pVertices[i] = Vertex{worldCenter.x + radius * std::cos(a), worldCenter.y + radius * std::sin(a), position.z,
                                 circleColor, 0, 0};
  }
  buffer.update();
  // The points are already in world coordinates, so the object's matrix set by render must not be
  // applied again.
  oxa->pOxaGraphics->resetWorldTransform();
  buffer.draw(nullptr, 1, 0, 64);
}

void Renderable::render() {
  if (bDontRender) return;
  calcVisibility();
  ++oxa->statRenderables;
  if (!bVisible) return;
  ++oxa->statVisibleRenderables;
  applyColorStates();
  // Bits added below are meant for this object's drawing only; the level is restored at the end,
  // and no return lies in between.
  const int32_t savedDebugLevel = oxa->debugLevel;
  if ((oxa->debugLevel & 0x80) && lastUpdateFrame == oxa->frameCount) oxa->debugLevel |= 0x40;
  // The pick and the focus are marks of the debug overlay: a player's click must not leave the
  // focus outlined.
  if (PointerDispatcher* d = oxa->pPointerDispatcher; d && !oxa->bDebugLocked) {
    if (d->underPointer.get() == this) oxa->debugLevel |= 0x10 | 0x40;
    if (d->focus.get() == this) oxa->debugLevel |= 0x08;
  }
  oxa->pOxaGraphics->dxDevice->SetTransform(D3DTS_WORLD, &xform);
  if (pSkin) pSkin->draw(this);
  if (!bSkipVisibility) {
    // Halves the alpha and clears the other bits: 0xFF becomes 0x7F, 0x80 becomes 0x40.
    const uint32_t halfAlpha = (color >> 25) << 24;
    if (oxa->debugLevel & 0x10) drawCircle(boundingRadius * collisionSensitivity, halfAlpha | 0xFF0000, 1);
    if (oxa->debugLevel & 0x20) {
      drawCircle(boundingRadius, halfAlpha | (color & 0xFFFFFF), 0);
      // The cross marks position, which can differ from worldCenter. It relies on drawCircle just
      // above having reset the world transform.
      VertexBuffer cross(4);
      const float x = position.x, y = position.y, z = position.z;
      cross.pVertices[0] = Vertex{x - 3, y, z, 0x80FFFFFF, 0, 0};
      cross.pVertices[1] = Vertex{x + 3, y, z, 0x80FFFFFF, 0, 0};
      cross.pVertices[2] = Vertex{x, y - 3, z, 0x80FFFFFF, 0, 0};
      cross.pVertices[3] = Vertex{x, y + 3, z, 0x80FFFFFF, 0, 0};
      cross.update();
      cross.draw(nullptr, 1, 0, 4);
    }
  }
  oxa->debugLevel = savedDebugLevel;
}

void Renderable::netSerialize(Packet* packet) {
  OxaBase::netSerialize(packet);
  // Reading may have changed the fields the matrix is built from, so matrix and bounds are
  // rebuilt; writing leaves them alone.
  if (!packet->bWriting) updateXform();
}

void Renderable::addPropertiesTo(PropertyContainer* container) {
  OxaBase::addPropertiesTo(container);
  container->add(new PropertyFloat("collisionSensitivity", 0, &collisionSensitivity));
  const std::pair<const char*, Vector3*> vectors[] = {{"position", &position}, {"rotation", &rotation}, {"scale", &scale}};
  for (const auto& [name, v] : vectors) {
    PropertyContainer* c = container->add(new PropertyContainer(name, 0));
    c->add(new PropertyFloat("x", 0, &v->x));
    c->add(new PropertyFloat("y", 0, &v->y));
    c->add(new PropertyFloat("z", 0, &v->z));
  }
  container->add(new PropertyUColor("color", 0, &color));
  // Only a skin that the object does not own is listed as a pointer.
  if (!bOwnsSkin) container->add(new PropertyPointer("pSkin", 0, &pSkin, Skin::staticRuntimeClass()));
}
