#pragma once
// The giant chicken that the superchick, the infinichick and the big chick all are: a body (with
// a second, tintable layer over it where the look has one), two bendable limb strips, two rigid
// limbs, a head that flinches and, where the look has one, an apron behind it. It bobs on a
// two-second cycle and squashes as it bobs; its mover sequence carries it in steps. A hit makes
// the head flinch and feathers fly; its death clears every enemy shot and sets off fire,
// feathers, rings, flares, a cry and a camera shake. What tells them apart (pictures, size,
// apron, spheres, tilt, squeaks, the pitch of the plucks and of the cry, the fire and colours of
// the death) is their look.
//
// No registered class of its own: each boss registers under the enemy base, so that neither
// passes for the other in a class test. The bob phase is drawn from the shared generator and
// replicated; the animation, effects and sounds run on client roles only.
#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/Renderable.h"
#include "game/core/GameMath.h"
#include "game/enemies/Enemy.h"

class StageTimelineBase;
class Texture;

struct ChickBossLook {
  float bodyScale;
  const char* body;
  // The body's second layer, drawn over it (null: none).
  const char* bodyTint;
  // The two rigid limbs and the picture the bendable strips copy.
  std::array<const char*, 3> limbs;
  const char* head;
  // The apron's frames (null: none) and tint.
  const char* apron;
  uint32_t apronColour;
  // The radii of the sphere under the middle and of the two at the sides.
  float bodyRadius, sideRadius;
  // How much the flight tilts it (the mover sequence's facing mode).
  int32_t facingMode;
  bool bSqueaks;
  // The pluck's pitch factors.
  float pluckLow, pluckHigh;
  // The death: the number of fire emitters and their two last colours, the three rings', how
  // fast the flares fade (per second), the cry's pitch and the style of the twenty feathers.
  int fireEmitters;
  std::array<uint32_t, 2> fireColours;
  std::array<uint32_t, 3> ringColours;
  double flareRate;
  float cryLow, cryHigh;
  int32_t deathFeatherStyle;
};

class ChickBossFigure : public Enemy {
 public:
  static constexpr float BOB_RATE = 0.5f;  // cycles per second
  static constexpr float HURT_FALL = 2.0f;  // per second
  // At most one feather burst in this many seconds of running time.
  static constexpr double PLUCK_INTERVAL = 0.1;

  explicit ChickBossFigure(const ChickBossLook& figureLook);
  ~ChickBossFigure() override;

  void tick(double t, double dt) override;
  void render() override;
  // The figure's parts carry the boss's world transform.
  void updateXform() override;
  void local_onHit(GameObject* attacker, Vector3 at, bool killed) override;
  void local_die(GameObject* killer) override;

  // The frame of a skin of n frames that the hurt level shows: the last for 0.8 and more.
  static int headFrame(float hurtLevel, int frames);
  // The bob at a phase of its cycle: how far below the mover's point the figure is (16 units
  // below at phase 0, as far above at 0.5), and the width factor k of its squash (the height
  // takes 1 / k): wider as it sinks, narrower as it rises, wobbling while the hurt fades.
  static float bobOffset(float phase);
  static float squash(float phase, float hurtLevel);
  // The apron's frame for its phase.
  static int apronFrame(float phase, int frames);
  // Which squeak a step of the bob phase from p0 to p1 plays: 1, 2 or 0 for none.
  static int squeakOf(float p0, float p1);

  // Server code of the variants: the random curve that carries the boss between attacks.
  void addRandomCurve();
  // No mover left, neither running nor queued: the cue that ends a flight.
  bool isMoverSequenceIdle();
  // Server: the random curve between two attacks.
  void flyCurve();
  // The visible field at the zoom the game asks for, not where the camera is on its way.
  EdgeRect askedField();

  const ChickBossLook& look;
  float bodyScale;
  Renderable body;
  Renderable bodyTint;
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
  // Every peer, as the boss is made ready: the hit points, the tilt of the flight, the shared
  // bob phase and the three spheres.
  void constructFigure(int32_t hitPoints);
  // The figure's state copy: the enemy's, then the bob phase.
  void serializeFigure(Packet* packet, const char* where);
  // A variant's state copy: the figure's, then its stage and the time in it, and the variant's
  // counter, checked against the variant's stages and the counter's end.
  void serializeStaged(Packet* packet, const StageTimelineBase& stages, int32_t* counter, int32_t counterEnd,
                       const char* where);
  // The same with the variant's own last fields: `field` copies them through the packet (into
  // spares when reading) and says whether what it read fits; `take` keeps the spares. Nothing
  // is taken unless the whole copy fits.
  void serializeStaged(Packet* packet, const StageTimelineBase& stages, const char* where,
                       const std::function<bool(Packet*)>& field, const std::function<void()>& take);
  static bool isBobPhase(Packet* packet, float phase, const char* where);

 private:
  void animate(double t, double dt, float c, float p0);
  void showDeath();
};
