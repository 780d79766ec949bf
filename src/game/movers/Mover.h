#pragma once
// One step of an enemy's flight: a replicated object that computes a local pose every frame,
// optionally relative to a parent, optionally ending after a lifetime, optionally blending in
// from the step before it. A MoverSequence plays movers one after the other; kinds supply
// update and local_begin.
#include <cstdint>

#include "engine/core/ObjectCast.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/OxaBase.h"
#include "engine/core/Vector3.h"
#include "platform/d3dx/D3DXMathTypes.h"

class MoverSequence;
class MoverOwner;
class Renderable;

class Mover : public OxaBase {
  OXA_DECLARE_CLASS()
  Mover();
  ~Mover() override = default;

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  // The pose of this frame; nothing in the base.
  virtual void update(double t, double dt);
  // Starts from a pose; nothing in the base.
  virtual void local_begin(Vector3 pos, float rot, OxaBase* parentObject);

  // Through the live parent, else through its last frame, else as it is.
  Vector3 getWorldPosition();
  float getWorldRotation();
  // The object whose sequence plays this mover, or null.
  OxaBase* getOwner() const;
  MoverOwner* getMoverOwner() const;

  // Remote calls run on every peer; only the server (or code every peer runs) starts them.
  static void begin(Mover* mover, Vector3 pos, float rot, OxaBase* parentObject);
  static void setOwnerSequence(Mover* mover, MoverSequence* sequence);
  static void setParent(Mover* mover, OxaBase* parentObject);
  static void setLifetime(Mover* mover, double seconds);
  static void restart(Mover* mover);
  static void setBlendIn(Mover* mover, int32_t style, float rate);

  void local_setOwnerSequence(MoverSequence* sequence);
  void local_setParent(OxaBase* parentObject);
  void local_setLifetime(double seconds);
  void local_restart();
  void local_setBlendIn(int32_t style, float rate);
  // The given pose as this mover's own; the parent is not used.
  void local_place(Vector3 pos, float rot);

  // What the tick and the world pose read lies together, the parent's reference last.
  Vector3 position{0, 0, 0};
  float rotation = 0.0f;
  bool bFinished = false;
  bool bBeginPending = false;
  bool bHasParentFrame = false;
  int32_t blendStyle = 0;
  float blendRate = 0.0f;
  float blendWeight = 1.0f;
  float parentRotation = 0.0f;
  double lifetime = -1.0;
  double elapsed = 0.0;
  ObjectRef parent;
  // Weak: a mover retired from its queue may outlive the sequence that played it.
  ObjectRef ownerSequence;
  D3DXMATRIX parentMatrix;

 private:
  void takeParentFrame();
  // The rotation output of the parent's sequence, 0 for a parent without one.
  float parentSequenceRotation(OxaBase* p);

  // The parent's casts, remembered for its class: every mover with a parent asks for them each
  // frame, and a cross-cast searched the whole hierarchy each time.
  RememberedCast<Renderable> parentRenderable;
  RememberedCast<MoverOwner> parentOwner;
};
