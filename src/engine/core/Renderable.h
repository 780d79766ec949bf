#pragma once
// An object of the tree that is drawn: a world transform built from position, rotation, scale,
// post-scale and two free matrices, an optional skin drawn with it, a colour, and a bounding
// circle for visibility, pointer hits and collisions. Transforms change only through
// updateXform, never per frame by default.
#include <cstdint>

#include "engine/core/OxaBase.h"
#include "engine/core/Vector3.h"
#include "platform/d3dx/D3DXMathTypes.h"

class Skin;

class Renderable : public OxaBase {
  OXA_DECLARE_CLASS()
  Renderable();
  // Destroys the skin when it belongs to this object.
  ~Renderable() override;

  void render() override;
  bool isUnderPointer() override;
  void netSerialize(Packet* packet) override;
  void addPropertiesTo(PropertyContainer* container) override;

  virtual void applyColorStates();
  virtual void calcLocalXform(D3DXMATRIX* m);
  virtual void calcXform();
  virtual void calcBounds();
  virtual void calcVisibility();
  virtual bool isPointInside(Vector3 p);
  // Distances are strict: a point on the circle is outside, touching circles do not collide.
  virtual bool isPointInsideBounds(Vector3 p);
  virtual bool isPointInsideCollisionBounds(Vector3 p);
  virtual bool collide(Renderable* other);
  virtual Vector3* local2world(Vector3* out, const Vector3* p);
  // Needs bHasInvXform.
  virtual Vector3* world2local(Vector3* out, const Vector3* p);
  virtual void updateXform();
  virtual void setScaleXY(float s);
  virtual void setPostScale(float x, float y, float z);
  virtual Vector3* getPostScale() { return &postScale; }
  virtual void setPostScaleXY(float s);
  virtual void setPreXform(const D3DXMATRIX* m);
  virtual void setPostXform(const D3DXMATRIX* m);

  void setPosition(float x, float y, float z);
  void setSkin(Skin* skin);
  void setSkinAndTransform(Skin* skin, const Vector3* position, const Vector3* rotation, const Vector3* scale);

  // What an update of the transform reads and writes lies together after the object's base,
  // the transform last: a crowd's tick updates thousands of them a frame.
  Skin* pSkin = nullptr;
  Vector3 position{0, 0, 0};
  Vector3 rotation{0, 0, 0};
  Vector3 scale{1, 1, 1};
  Vector3 postScale{1, 1, 1};
  Vector3 worldCenter{0, 0, 0};
  float boundingRadius = 0;
  int32_t lastUpdateFrame = -1;
  uint32_t color = 0xFFFFFFFF;
  float collisionSensitivity = 1.0f;
  bool bDontRender = false;
  bool bOwnsSkin = false;
  bool bHasInvXform = false;

 private:
  // The free matrices are identities unless set otherwise: an update then reads neither.
  bool bPreXform = false, bPostXform = false;
  // The last turn about z and its cosine and sine.
  float turnAngle = 0, turnCos = 1, turnSin = 0;

 public:
  D3DXMATRIX xform;
  D3DXMATRIX invXform;
  const D3DXMATRIX& getPreXform() const { return preXform; }
  const D3DXMATRIX& getPostXform() const { return postXform; }

 private:
  void drawCircle(float radius, uint32_t circleColor, int firstStep);
  D3DXMATRIX preXform;
  D3DXMATRIX postXform;
};
