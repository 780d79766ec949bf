#include "game/bosses/superchick/BossSuperchickA.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameRandom.h"
#include "engine/core/LogWarning.h"
#include "engine/core/RPC.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Quad.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/enemies/Egg.h"
#include "game/session/EnemyServices.h"
#include "game/beams/ArcDrawable.h"
#include "game/effects/Effects.h"
#include "game/effects/ExplosionRing.h"
#include "game/movers/MoverLissajous.h"
#include "game/movers/MoverSequence.h"
#include "game/beams/WarningBeam.h"
#include "game/beams/WarningBeamQuad.h"
#include "game/session/GameController.h"
#include "game/projectiles/BulletBolt.h"
#include "game/projectiles/BulletTaper.h"
#include "game/core/CallTarget.h"
#include "game/core/GameResources.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BossSuperchickA, BossSuperchick, makeRegisteredObject<BossSuperchickA>)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr float TWO_PI = 2.0f * PI;
constexpr uint32_t WARNING_RED = 0xFFFF0000;

NetRole* role() { return static_cast<NetRole*>(THEROLE); }

// Each peer adds its own copy of a shot that a body every peer runs has made.
template <class T>
T* newShot() {
  T* shot = new T();
  role()->registerObject(shot);
  return shot;
}
void addShot(OxaBase* shot) {
  OxaBase::netCallPostReplicate(shot);
  OxaBase::netCallPostSpawn(shot);
  OxaBase::netAddChild(enemy_services::enemyShotLayer(), shot);
}

// The logical screen height: the length of the warnings, whatever the zoom.
constexpr float SCREEN_HEIGHT = float(GameController::LOGICAL_HEIGHT);
}  // namespace

class BossSuperchickAConstructRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit BossSuperchickAConstructRPC(OxaBase* t = nullptr) : RPC(true, true, false, t) {}
  void execute() override {
    if (auto* b = callTarget<BossSuperchickA>(target, "BossSuperchickA::construct")) b->local_construct();
  }
};
OXA_IMPLEMENT_HIDDEN_CLASS(BossSuperchickAConstructRPC, RPC, makeRegisteredMessage<BossSuperchickAConstructRPC>)

BossSuperchickA::BossSuperchickA() {
  initialHitPoints = HIT_POINTS;
  basePoints = POINTS;
}

void BossSuperchickA::construct(BossSuperchickA* boss) {
  BossSuperchickAConstructRPC m(boss);
  RPC::call(m);
}

void BossSuperchickA::local_construct() {
  BossSuperchick::local_construct();
  addEntryPath(1.5f);
  OxaBase::netGotoState(this, 1, 0.0);
}

int32_t BossSuperchickA::nextAttackState(float y, uint32_t draw) {
  if (y <= 0.0f) return 5;
  return draw % 3 == 0 ? 3 : 7;
}

void BossSuperchickA::tick(double t, double dt) {
  const int32_t before = stateChanges;
  BossSuperchick::tick(t, dt);
  {
    ServerOnlyBlock only;
    if (only.runs() && isMoverSequenceIdle()) {
      if (state == 1) OxaBase::netGotoState(this, 3, 0.0);
      else if (state == 2) OxaBase::netGotoState(this, nextAttackState(position.y, gameRandom()), 0.0);
    }
  }
  endTickInState(before, dt);
}

void BossSuperchickA::local_onStateChange() {
  BossSuperchick::local_onStateChange();
  const int32_t entered = state;
  auto serverAttack = [&](int32_t kind) {
    ServerOnlyBlock only;
    if (only.runs()) Enemy::attack(this, position, kind);
  };
  switch (entered) {
    case 2: {
      ServerOnlyBlock only;
      if (only.runs()) addRandomCurve();
      break;
    }
    case 3:
      serverAttack(WARNING);
      OxaBase::netGotoState(this, 4, 1.0);
      break;
    case 4:
      serverAttack(TAPER_BEAM);
      OxaBase::netGotoState(this, 2, 3.0);
      break;
    case 5:
      serverAttack(CHARGE);
      OxaBase::netGotoState(this, 6, 1.0);
      break;
    case 6:
    case 7: {
      serverAttack(entered == 6 ? BOLT_VOLLEY : EGG);
      if (++attackCounter < (entered == 6 ? VOLLEYS : EGGS)) {
        // Through state 0, so that the timed goto to the same state is taken again.
        OxaBase::netGotoState(this, 0, 0.0);
        OxaBase::netGotoState(this, entered, entered == 6 ? 0.25 : 0.05);
      } else {
        attackCounter = 0;
        OxaBase::netGotoState(this, 2, 0.5);
      }
      break;
    }
    default:
      break;
  }
}

void BossSuperchickA::showWarning(Vector3 at) {
  OxaBase* layer = enemy_services::warningLayer();
  auto* source = dynamic_cast<Quad*>(findSkin("warningBeam:0"));
  auto* wedge = dynamic_cast<Quad*>(findSkin("warningBeam:1"));
  // The warnings build vertices: a headless client draws none.
  if (!layer || !source || !wedge || !hasGraphicsDevice()) return;
  const float zoom = enemy_services::zoom();
  for (const float side : {1.0f, -1.0f}) {
    auto* beam = new WarningBeam(source, -0.25f);
    beam->target.setTarget(this);
    beam->bRemoveWithTarget = true;
    beam->getQuad()->setLength(SCREEN_HEIGHT);
    beam->getQuad()->setAlignment(4);
    beam->position = at;
    beam->rotation.z = side * PI / 16.0f - PI / 2.0f;
    beam->setScaleXY(zoom);
    beam->lifetime = 1.0;
    beam->color = WARNING_RED;
    BasicLink::append(beam, layer);
  }
  auto* arc = new ArcDrawable(wedge, SCREEN_HEIGHT, PI / 8.0f);
  arc->target.setTarget(this);
  arc->bRemoveWithTarget = true;
  arc->position = at;
  arc->rotation.z = -PI / 2.0f;
  arc->setScaleXY(zoom);
  arc->lifetime = 1.0;
  arc->color = WARNING_RED;
  BasicLink::append(arc, layer);
}

void BossSuperchickA::showCharge() {
  OxaBase* layer = enemy_services::warningLayer();
  if (layer && hasGraphicsDevice()) {
    ExplosionRing* ring = Effects::spawnRing(findSkin("ringC:0"), position.x, position.y, position.z, WARNING_RED,
                                             500.0f * bodyScale, 0.5, 1.0);
    ring->bReverse = true;
    ring->bEaseOut = true;
    BasicLink::append(ring, layer);
  }
  GameObject::playSoundRandomPitch(findSound("chargeWarning"), position, 0.0f, 0.0f);
}

void BossSuperchickA::local_attack(Vector3 at, int32_t kind) {
  switch (kind) {
    case WARNING: {
      ClientOnlyBlock only;
      if (only.runs()) showWarning(at);
      break;
    }
    case TAPER_BEAM: {
      auto* beam = newShot<BulletTaperRings>();
      BulletTaper::launch(beam, this, at, -PI / 2.0f, PI / 8.0f, 0.25, 0.125);
      addShot(beam);
      break;
    }
    case CHARGE: {
      auto* tremble = new MoverLissajous();
      role()->registerObject(tremble);
      MoverLissajous::setParams(tremble, 10.0f, 5.0f, 1.0f, 0.0f);
      OxaBase::netCallPostReplicate(tremble);
      OxaBase::netCallPostSpawn(tremble);
      MoverSequence::addMover(getMoverSequence(), tremble);
      ClientOnlyBlock only;
      if (only.runs()) showCharge();
      break;
    }
    case BOLT_VOLLEY:
      for (int i = 0; i < 4; ++i) {
        const float a = role()->random.getF(TWO_PI);
        auto* bolt = newShot<BulletBolt1a>();
        BulletBolt::launch(bolt, at + Vector3(100.0f * std::cos(a), 100.0f * std::sin(a), 0.0f), a, 256.0f);
        addShot(bolt);
      }
      GameObject::playSoundRandomPitch(findSound("zap4"), at, -0.5f, -0.5f);
      break;
    case EGG: {
      const float dx = role()->random.getF(100.0f) - 50.0f;
      const float dy = role()->random.getF(100.0f) - 100.0f;
      const float speed = role()->random.getF(200.0f) + 50.0f;
      auto* egg = newShot<Egg>();
      Egg::launch(egg, at + Vector3(bodyScale * dx, bodyScale * dy, 0.0f), -PI / 2.0f, speed, true, true);
      addShot(egg);
      GameObject::playSoundRandomPitch(findSound("eggDrop"), at, -0.25f, 0.25f);
      break;
    }
    default:
      // The server sends only the kinds above: another came from a peer.
      logWarning("BossSuperchickA::attack", "attack kind %d refused; nothing is fired.", kind);
      break;
  }
}

void BossSuperchickA::serializeState(Packet* packet) {
  serializeStaged(packet, LAST_STATE, &attackCounter, EGGS, "BossSuperchickA::serializeState");
}
