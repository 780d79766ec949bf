#pragma once
// Test doubles for the session layer's base classes: the game controller's rules for one role
// (difficulty, play field, the two sphere lists) and the smallest game object that records
// what every peer ran of its announcements, crashes and damage.
#include <vector>

#include "engine/core/OxaBase.h"
#include "engine/core/RPC.h"
#include "engine/net/NetRole.h"
#include "game/core/GameObject.h"
#include "game/core/GameRules.h"

namespace sessiontest {

class TestRules : public GameRules {
 public:
  explicit TestRules(NetRole& aRole) : role(&aRole) { GameRules::enter(role, this); }
  ~TestRules() override;
  int32_t getDifficulty() override { return difficulty; }
  EdgeRect getPlayfieldRect() override { return field; }
  OxaBase* getEnemySpheres() override { return &enemySpheres; }
  OxaBase* getPlayerSpheres() override { return &playerSpheres; }

  NetRole* role;
  int32_t difficulty = 0;
  EdgeRect field{-400.0f, 300.0f, 400.0f, -300.0f};
  OxaBase enemySpheres;
  OxaBase playerSpheres;
};

struct Damage {
  int32_t damage, kind;
  float x, y;
  int32_t sphereUID, attackerUID;
};

class TestGameObject : public GameObject {
  OXA_DECLARE_CLASS()
  // Enemies enter their spheres in the enemy list, the rest in the player list.
  void netPostReplicate() override;
  void local_onStateChange() override { statesSeen.push_back(state); }
  void local_onCrash(HitSphere* own, HitSphere* other) override;
  int32_t takeDamage(GameObject* attacker, int32_t damage, int32_t kind, Vector3 position, HitSphere* sphere) override;

  // Server code: a registered object under the parent with spheres at the given offsets and
  // radii, post-replicated on every peer.
  static TestGameObject* spawn(OxaBase* parent, bool enemy, Vector3 at, const std::vector<Vector3>& spheres);
  // Every peer: the side and a new position, moving the spheres (as a construct message or a
  // mover would).
  static void place(TestGameObject* object, bool enemy, float x, float y);

  bool bEnemy = false;

  std::vector<int32_t> statesSeen;
  std::vector<std::pair<int32_t, int32_t>> crashes;  // own and other sphere ids
  std::vector<Damage> damages;
};

class TestPlaceRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit TestPlaceRPC(OxaBase* t = nullptr, bool e = false, float ax = 0, float ay = 0)
      : RPC(true, true, false, t), enemy(e), x(ax), y(ay) {}
  void serializeArgs(Packet* p) override;
  void execute() override;
  bool enemy;
  float x, y;
};

}  // namespace sessiontest
