#pragma once
// The group of the multiplicity fight: the wave hands it one superchick, and from then on it
// breeds its own members. Whenever a member dies, the group makes the next generation where it
// died (two infinichicks for a superchick, two big chicks for an infinichick, two astronauts for
// a big chick, four chickens for an astronaut, four chicks for a chicken, nothing for a chick),
// each flying out of the dead one along a curve to a random point of the field and then, all but
// the infinichicks, roaming the field for ever. The kind of the dead one is told through the
// class tree, so a ricochet chicken breeds like a chicken.
//
// A newcomer waits, intangible and outside the tree, in the group's waiting container until the
// group's next tick moves it in. The server decides (the local generator picks the targets and
// the chickens' looks); the creations, movers and moves reach the clients as remote calls, so
// the objects get the same ids everywhere. The group never counts as an enemy and goes once it
// has no member left.
#include <cstdint>
#include <span>

#include "engine/core/ObjectRef.h"
#include "game/core/GameMath.h"
#include "game/enemies/EnemyGroup.h"

class RuntimeClass;

class EnemyGroupMultiplicity : public EnemyGroup {
  OXA_DECLARE_CLASS()
  // What the group makes, by generation.
  enum Offspring : int32_t { INFINICHICK, BIG_CHICK, ASTRONAUT, CHICKEN, CHICK };
  // A row of the breeding table: the kind that died (its class or any derived one), what it
  // breeds and how many, the length of the start handle of their way out, the facing mode the
  // group gives them (-1: their own) and whether they roam the field after it.
  struct Generation {
    RuntimeClass* (*parentKind)();
    Offspring offspring;
    int32_t count;
    float startHandle;
    int32_t facingMode;
    bool bRoams;
  };
  // The big chicks' and the astronauts' tilt: a bank of a quarter of the heading's cosine.
  static constexpr int32_t FACING_TILT = 2;
  static constexpr int32_t CHICKEN_LOOKS = 48;
  static constexpr float SPEED = 200.0f;
  static constexpr int32_t INFINICHICK_EASING = 2;

  EnemyGroupMultiplicity();
  // The waiting container goes with the group, and whoever still waits in it.
  ~EnemyGroupMultiplicity() override;

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void local_construct() override;
  void onMemberDied(Enemy* member) override;
  void local_addMember(Enemy* enemy) override;

  // Remote calls, run on every peer; only the server sends them.
  static void construct(EnemyGroupMultiplicity* group);
  static void addMember(EnemyGroupMultiplicity* group, Enemy* enemy);

  // The breeding table, in the order the kinds are tested.
  static std::span<const Generation> generations();
  // The row of the first kind the member (or its class) counts as; null for one that breeds
  // nothing.
  static const Generation* generationOf(const Enemy* member);
  static const Generation* generationOf(const RuntimeClass* kind);
  // The class the group makes for an offspring.
  static RuntimeClass* classOf(Offspring kind);
  // The direction newcomer i of n leaves the dead one in: along +x and -x for two, the four
  // diagonals for four.
  static float startAngle(int32_t i, int32_t n);
  // The point of the field a newcomer flies to, from two fractions of the local generator.
  static Vector3 target(const EdgeRect& field, float r1, float r2);

  OxaBase* getWaiting() const { return waiting.get(); }

  ObjectRef waiting;
  // The index the next big chick gets (its tint).
  int32_t bossChickIndex = 0;

 private:
  // Server: newcomer i of the generation, complete with its movers, before the next one.
  void breed(const Generation& g, Vector3 from, int32_t i, const EdgeRect& field);
  Enemy* make(Offspring kind);
  // Server: every waiting member into the group, each once, tangible again.
  void moveWaitingIn();
};
