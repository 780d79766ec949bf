/*
 * Carries a beam from launch to removal: local_launch stores the place, angle, width, rate and
 * fade, and tick moves progress from 0 towards 1 and has openingAt turn it into the current angle.
 * The server's half of tick strikes while isFullyOpen holds and ends the beam; the client's half
 * scrolls the picture and has reshape fit the quad to the angle. netPostReplicate must have run
 * before reshape can draw, since it sets beamLength and builds the quad. A beam copied by
 * serializeState continues from the progress it was sent with.
 */
#include "game/projectiles/BulletTaper.h"

#include <cmath>
#include <numbers>

#include "engine/core/ChildIterator.h"
#include "engine/core/Easing.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/LogWarning.h"
#include "engine/core/ObjectRefNode.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Quad.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/app/GameState.h"
#include "game/quads/GridQuad.h"
#include "game/quads/StripQuad.h"
#include "game/core/GameRules.h"
#include "game/core/HitSphere.h"
#include "game/core/SphereList.h"
#include "game/core/GameResources.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BulletTaper, Bullet, makeRegisteredObject<BulletTaper>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletTaperRings, BulletTaper, makeRegisteredObject<BulletTaperRings>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletTaperElectro, BulletTaper, makeRegisteredObject<BulletTaperElectro>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletTaperGold, BulletTaper, makeRegisteredObject<BulletTaperGold>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletTaperBlue, BulletTaper, makeRegisteredObject<BulletTaperBlue>)

namespace {
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

// What a beam may be given by a peer: an opening of at most a full turn, a life that ends (a
// copy of a beam not launched yet has no rate), and an opening and a closing that fit into it.
bool isPlausible(float width, double rate, double fade, bool launched) {
  // At the upper limit of 0.5 the opening and the closing fill the whole life and leave no time
  // between them.
  return std::isfinite(width) && width >= 0.0f && width <= TWO_PI && std::isfinite(rate) &&
         (launched ? rate > 0.0 : rate >= 0.0) && std::isfinite(fade) && fade >= 0.0 && fade <= 0.5;
}

// Without a game state this is false, so the finer quads are built.
bool isLowDetail() { return gameState && gameState->settings.detail == 0; }
}  // namespace

// An opening of at most a full turn, a life that ends, and an opening and a closing that fit
// into it; doubles in the body, half floats on the wire.
OXA_REMOTE_CALL(BulletTaperLaunchRPC, &BulletTaper::local_launch, CallKind::Replicated,
                arg::Object<OxaBase, "reference">, arg::Point<"at">, arg::SharedHalf<"angle">,
                arg::SharedHalf<"width", 0.0f, TWO_PI>, arg::SharedHalf<"rate", Bullet::LEAST_RATE>,
                arg::SharedHalf<"fade", 0.0f, 0.5f>)

BulletTaper::BulletTaper() : ref(this) {
  bDieOnImpact = false;
  // netPostReplicate makes a quad for this beam alone; pRefQuad is only the pattern it is set
  // from.
  bOwnsSkin = true;
}

BulletTaper::~BulletTaper() { ref.setTarget(nullptr); }

// Called from the kinds' constructors. The base constructor doesn't call it, so a plain
// BulletTaper has neither sound nor picture.
void BulletTaper::setLook(const char* sound, const char* sprite, float newBaseWidth, float newScrollSpeed, float pitch,
                          float newDrawScale) {
  loopSound = findSound(sound);
  pRefQuad = findSkin(sprite);
  baseWidth = newBaseWidth;
  scrollSpeed = newScrollSpeed;
  soundPitch = pitch;
  drawScale = newDrawScale;
  useGrid = 1.0f;
}

BulletTaperRings::BulletTaperRings() { setLook("beam3", "taperBeamRings:0", 0.0f, 192.0f, 1.0f, 2.0f); }
BulletTaperElectro::BulletTaperElectro() { setLook("beam3", "electroBeam1:2", 32.0f, 1024.0f, 0.5f, 2.0f); }
BulletTaperGold::BulletTaperGold() { setLook("beam1", "taperBeamGold:0", 16.0f, 1024.0f, 1.0f, 1.0f); }
BulletTaperBlue::BulletTaperBlue() { setLook("beam2a", "taperBeamBlue:0", 16.0f, 1024.0f, 2.0f, 1.0f); }

void BulletTaper::launch(BulletTaper* beam, OxaBase* reference, Vector3 at, float angle, float width, double rate,
                         double fade) {
  BulletTaperLaunchRPC::send(beam, reference, at, angle, width, static_cast<float>(rate), static_cast<float>(fade));
}

void BulletTaper::local_launch(OxaBase* reference, Vector3 at, float newAngle, float width, double rate, double fade) {
  setShooter(nullptr);
  // The beam lives only as long as this object does: the server's tick removes it once the
  // reference is empty.
  ref.setTarget(reference);
  position = at;
  updateXform();
  setAngle(newAngle);
  // The server's wedge test in tick reads this rotation, so it has to match the angle set above.
  rotation.z = newAngle;
  updateXform();
  setScaleXY(drawScale);
  angularWidth = width;
  progressRate = rate;
  fadeFraction = fade;
  // No sound without a resource manager (a tool, a bare test role).
  if (loopSound) loop.start(loopSound, position.x, position.y, position.z, soundPitch, rate > 0.0 ? fade / rate : 0.0);
}

// Both ends follow a square. With a fade of 0.25, progress 0.125 is halfway through the opening
// and gives 1 - 0.5 * 0.5 = 75% of the full width; progress 0.875 is halfway through the closing
// and gives 0.5 * 0.5 = 25%. With a fade of 0, progress from 0 to 1 gives the full width
// throughout.
float BulletTaper::openingAt(float p, float fullWidth, double fade) {
  const auto h = static_cast<float>(fade);
  if (p < h) {
    const float u = inverseLerpClamped(0.0f, h, p);
    return fullWidth * (1.0f - (1.0f - u) * (1.0f - u));
  }
  if (p > 1.0f - h) {
    const float v = inverseLerpClamped(1.0f - h, 1.0f, p);
    return fullWidth * (1.0f - v) * (1.0f - v);
  }
  return fullWidth;
}

// Both ends count, and openingAt returns exactly the full width at them. A fade of 0.25 makes this
// true from 0.25 to 0.75.
bool BulletTaper::isFullyOpen() const {
  const auto h = static_cast<float>(fadeFraction);
  return progress >= h && progress <= 1.0f - h;
}

// A repeated call measures the length again but keeps a skin that is already there.
void BulletTaper::netPostReplicate() {
  GameRules* rules = GameRules::current();
  const EdgeRect field = rules ? rules->getPlayfieldRect() : EdgeRect{-400.0f, 300.0f, 400.0f, -300.0f};
  // The diagonal is the longest line inside the field, so a beam fired from any point in it
  // reaches the edge at any angle. The fallback field of 800 by 600 gives 1000.
  beamLength = std::hypot(field.right - field.left, field.top - field.bottom);
  // A peer without a picture (the server of a headless session) has nothing to draw with.
  if (!hasGraphicsDevice() || pSkin) return;
  auto* source = dynamic_cast<Quad*>(pRefQuad);
  if (!source) {
    // Only a class without a look of its own has none: the base class, which a peer may name.
    logWarning("BulletTaper::netPostReplicate", "'%s' has no picture of its own; it is not drawn.",
               getRuntimeClass()->name.c_str());
    return;
  }
  // local_launch scales the whole object by drawScale, so quad sizes are divided by it first: a
  // beam of 1000 at scale 2 needs a quad of 500.
  const float length = beamLength / drawScale;
  Quad* quad = nullptr;
  if (useGrid != 0.0f) {
    auto* grid = isLowDetail() ? new GridQuad(8, 2) : new GridQuad(32, 4);
    grid->setFromSkin(*source);
    grid->bTexelMapped = true;
    grid->bKeepTexelAspect = gridFlag != 0.0f;
    // The two widths of 8 hold only until the first client tick, when reshape replaces them.
    grid->rebuild(length, 8.0f, 8.0f);
    quad = grid;
  } else {
    auto* strip = new StripQuad(isLowDetail() ? 8 : 16);
    strip->setSkin(*source);
    strip->bTexelMapped = true;
    strip->setShape(length, 8.0f, 8.0f);
    quad = strip;
  }
  quad->setAlignment(4);
  setSkin(quad);
  updateXform();
}

void BulletTaper::reshape(float w) {
  auto* quad = dynamic_cast<Quad*>(pSkin);
  if (!quad) return;
  const float length = beamLength / drawScale;
  const float start = baseWidth / drawScale;
  // The far end widens with the sine of the opening: at length 1000, base width 16 and scale 1, an
  // opening of 30 degrees gives 16 + 0.5 * 1000 = 516.
  const float end = (baseWidth + std::sin(w) * beamLength) / drawScale;
  if (auto* grid = dynamic_cast<GridQuad*>(quad))
    grid->rebuild(length, start, end);
  else if (auto* strip = dynamic_cast<StripQuad*>(quad))
    strip->setShape(length, start, end);
}

void BulletTaper::tick(double, double dt) {
  // Kept so that the end of this method can tell the one tick in which the closing starts.
  const float before = progress;
  progress += static_cast<float>(progressRate * dt);
  const float w = openingAt(progress, angularWidth, fadeFraction);
  {
    // The braces end the server-only block before the client-only one is made.
    ServerOnlyBlock only;
    if (only.runs()) {
      if (!THEROLE->isServer()) ::fatalAssertion("THEROLE->isServer()", __PRETTY_FUNCTION__, __FILE__, __LINE__);
      GameRules* rules = GameRules::current();
      if (rules && isFullyOpen()) {
        // A cone has no bounds.
        forEachSphereNear(rules->getPlayerSpheres(), SphereArea::everywhere(), [&](HitSphere* s) {
          // The full width is right here, not w, because the two are equal while isFullyOpen
          // holds.
          if (!s->testHelper(position, rotation.z, angularWidth, true)) return false;
          impactHere(this, s);
          // Ends the search, so one tick strikes one sphere at most.
          return true;
        });
      }
      // A beam that loses its reference goes at once, without closing. Clients don't decide this
      // themselves; their progress may run on until the removal reaches them.
      if (progress >= 1.0f || !ref.get()) {
        bDeleted = true;
        return;
      }
    }
  }
  ClientOnlyBlock only;
  if (!only.runs()) return;
  // The remainder keeps the offset below 256 in size, so small steps aren't lost to float
  // rounding.
  if (auto* quad = dynamic_cast<Quad*>(pSkin))
    quad->texelOffset.x = std::fmod(quad->texelOffset.x + scrollSpeed * static_cast<float>(dt), 256.0f);
  reshape(w);
  const auto closing = static_cast<float>(1.0 - fadeFraction);
  // True only in the tick that crosses the start of the closing, so the loop is stopped once. Fade
  // divided by rate is the closing's length in seconds: 0.25 at a rate of 0.5 per second gives
  // 0.5.
  if (before < closing && progress >= closing && loop.channel) loop.stop(progressRate > 0.0 ? fadeFraction / progressRate : 0.0);
}

void BulletTaper::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  // Read into locals first, so that a refused packet leaves the beam's own values as they were.
  float width = angularWidth, p = progress;
  auto rate = static_cast<float>(progressRate), fade = static_cast<float>(fadeFraction);
  packet->doHalfFloat(width);
  packet->doHalfFloat(p);
  doSharedHalfFloat(packet, rate);
  doSharedHalfFloat(packet, fade);
  if (!packet->ok()) return;
  if (!packet->bWriting && (!std::isfinite(p) || !isPlausible(width, rate, fade, false))) {
    logWarning("BulletTaper::serializeState", "beam of width %g, rate %g and fade %g refused.", double(width),
               double(rate), double(fade));
    packet->fail("taper beam state out of range");
    return;
  }
  // The writer keeps the rounded rate and fade too, so its beam closes when its clients' do.
  progressRate = rate;
  fadeFraction = fade;
  // Width and progress are rounded only in the packet; the writer goes on with its own values.
  if (packet->bWriting) return;
  angularWidth = width;
  progress = p;
}
