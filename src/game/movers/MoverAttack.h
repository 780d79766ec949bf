#pragma once
// Makes its owner attack once, when it begins; holds the pose it began at.
#include <cstdint>

#include "game/movers/Mover.h"

class MoverAttack : public Mover {
  OXA_DECLARE_CLASS()
  void local_begin(Vector3 pos, float rot, OxaBase* parentObject) override;
  void serializeState(Packet* packet) override;
  static void setAttackKind(MoverAttack* mover, int32_t kind);
  virtual void local_setAttackKind(int32_t kind);

  int32_t attackKind = 0;
};
