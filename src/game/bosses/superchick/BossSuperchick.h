#pragma once
// The first boss: a giant chicken put together from sprites (body, two bendable limb strips,
// two rigid limbs, a head that flinches, a red apron behind it). It bobs on a two-second cycle,
// squashes as it bobs and squeaks twice a cycle; its mover sequence carries it in steps. A hit
// makes the head flinch and feathers fly; its death clears every enemy shot and sets off fire,
// feathers, rings, flares, a cry and a camera shake. The two variants add the fight: each a
// stage timeline of its attacks, each attack in a file of its own beside them.
//
// The bob phase is drawn from the shared generator and replicated; the animation, effects and
// sounds run on client roles only.
#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/Renderable.h"
#include "game/enemies/Enemy.h"

class OxaBase;
class Quad;
class StageTimelineBase;
class Texture;

class BossSuperchick : public Enemy {
  OXA_DECLARE_CLASS()
  static constexpr float BOB_RATE = 0.5f;  // cycles per second
  static constexpr float HURT_FALL = 2.0f;  // per second
  // At most one feather burst in this many seconds of running time.
  static constexpr double PLUCK_INTERVAL = 0.1;

  BossSuperchick();
  ~BossSuperchick() override;

  void tick(double t, double dt) override;
  void render() override;
  void serializeState(Packet* packet) override;
  // The figure's parts carry the boss's world transform.
  void updateXform() override;
  void local_construct() override;
  void local_onHit(GameObject* attacker, Vector3 at, bool killed) override;
  void local_die(GameObject* killer) override;

  // The frame of a skin of n frames that the hurt level shows: the last for 0.8 and more.
  static int headFrame(float hurtLevel, int frames);
  // The apron's frame for its phase.
  static int apronFrame(float phase, int frames);
  // Which squeak a step of the bob phase from p0 to p1 plays: 1, 2 or 0 for none.
  static int squeakOf(float p0, float p1);

  // Server code of the variants: the random curve that carries the boss between attacks.
  void addRandomCurve();
  // The entry from above, straight down to halfway between the centre and the top edge; the
  // start height in play-field heights.
  void addEntryPath(float startHeights);
  // No mover left, neither running nor queued: the cue that ends a flight.
  bool isMoverSequenceIdle();
  // Server: the random curve between two attacks.
  void flyCurve();
  // Clients, for an attack's warning: a beam of the source's picture from the point along the
  // angle, of that length on the logical screen and colour, for a second or until the boss goes.
  void addWarningBeam(OxaBase* layer, Quad* source, Vector3 at, float length, float angle, uint32_t colour);

  float bodyScale = 2.0f;
  int32_t initialHitPoints = 0;
  Renderable body;
  std::array<Renderable, 2> limbStrips;
  std::array<Renderable, 2> limbSprites;
  Texture* pHeadSkin = nullptr;
  Renderable head;
  float hurt = 0.0f;
  Texture* pApronSkin = nullptr;
  Renderable apron;
  float apronPhase = 0.0f;
  float bobPhase = 0.0f;
  double lastPluckTime = 0.0;

 protected:
  // A variant's state copy: the figure's, then its stage and the time in it, and the variant's
  // counter, checked against the variant's stages and the counter's end.
  void serializeStaged(Packet* packet, const StageTimelineBase& stages, int32_t* counter, int32_t counterEnd,
                       const char* where);
  // The same with the variant's own last field: `field` copies it through the packet (into a
  // spare when reading) and says whether what it read fits; `take` keeps the spare. Nothing is
  // taken unless the whole copy fits.
  void serializeStaged(Packet* packet, const StageTimelineBase& stages, const char* where,
                       const std::function<bool(Packet*)>& field, const std::function<void()>& take);
  static bool isBobPhase(Packet* packet, float phase, const char* where);

 private:
  void animate(double t, double dt, float c, float p0);
  void showDeath();
};
