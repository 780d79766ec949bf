#include "game/bosses/superchick/BossSuperchickB.h"

#include <cmath>
#include <numbers>

#include "engine/core/LogWarning.h"
#include "engine/core/RPC.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Quad.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/session/EnemyServices.h"
#include "game/beams/WarningBeam.h"
#include "game/beams/WarningBeamQuad.h"
#include "game/session/GameController.h"
#include "game/projectiles/BulletElectricityArcExtended.h"
#include "game/core/CallTarget.h"
#include "game/core/GameResources.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BossSuperchickB, BossSuperchick, makeRegisteredObject<BossSuperchickB>)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr float TWO_PI = 2.0f * PI;
constexpr uint32_t WARNING_ORANGE = 0xFFFF8000;

NetRole* role() { return static_cast<NetRole*>(THEROLE); }

// The logical screen height: the warnings reach past the corners of the screen, whatever the zoom.
constexpr float SCREEN_HEIGHT = float(GameController::LOGICAL_HEIGHT);
}  // namespace

class BossSuperchickBConstructRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit BossSuperchickBConstructRPC(OxaBase* t = nullptr) : RPC(true, true, false, t) {}
  void execute() override {
    if (auto* b = callTarget<BossSuperchickB>(target, "BossSuperchickB::construct")) b->local_construct();
  }
};
OXA_IMPLEMENT_HIDDEN_CLASS(BossSuperchickBConstructRPC, RPC, makeRegisteredMessage<BossSuperchickBConstructRPC>)

BossSuperchickB::BossSuperchickB() {
  initialHitPoints = HIT_POINTS;
  basePoints = POINTS;
}

void BossSuperchickB::construct(BossSuperchickB* boss) {
  BossSuperchickBConstructRPC m(boss);
  RPC::call(m);
}

void BossSuperchickB::local_construct() {
  BossSuperchick::local_construct();
  addEntryPath(1.0f);
  OxaBase::netGotoState(this, 1, 0.0);
}

float BossSuperchickB::armAngle(int arm) const { return spreadAngle + static_cast<float>(arm) * PI / 2.0f; }

void BossSuperchickB::tick(double t, double dt) {
  const int32_t before = stateChanges;
  BossSuperchick::tick(t, dt);
  {
    ServerOnlyBlock only;
    if (only.runs() && isMoverSequenceIdle() && (state == 1 || state == 4)) OxaBase::netGotoState(this, 2, 0.0);
  }
  endTickInState(before, dt);
}

void BossSuperchickB::local_onStateChange() {
  BossSuperchick::local_onStateChange();
  switch (state) {
    case 2: {
      // Every peer draws the angle, so the warnings and the arcs lie alike everywhere.
      spreadAngle = role()->random.getF(TWO_PI);
      {
        ServerOnlyBlock only;
        if (only.runs()) Enemy::attack(this, position, WARNING_CROSS);
      }
      OxaBase::netGotoState(this, 3, 1.0);
      break;
    }
    case 3: {
      {
        ServerOnlyBlock only;
        if (only.runs()) Enemy::attack(this, position, ARC_CROSS);
      }
      OxaBase::netGotoState(this, 4, 3.0);
      break;
    }
    case 4: {
      ServerOnlyBlock only;
      if (only.runs()) addRandomCurve();
      break;
    }
    default:
      break;
  }
}

void BossSuperchickB::showWarningCross(Vector3 at) {
  OxaBase* layer = enemy_services::warningLayer();
  auto* source = dynamic_cast<Quad*>(findSkin("warningBeam:0"));
  // The warnings build vertices: a headless client draws none.
  if (!layer || !source || !hasGraphicsDevice()) return;
  const float zoom = enemy_services::zoom();
  for (int i = 0; i < ARMS; ++i) {
    auto* beam = new WarningBeam(source, -0.25f);
    beam->target.setTarget(this);
    beam->bRemoveWithTarget = true;
    beam->getQuad()->setLength(1.414f * SCREEN_HEIGHT);
    beam->getQuad()->setAlignment(4);
    beam->position = at;
    beam->rotation.z = armAngle(i);
    beam->setScaleXY(zoom);
    beam->lifetime = 1.0;
    beam->color = WARNING_ORANGE;
    BasicLink::append(beam, layer);
  }
}

void BossSuperchickB::local_attack(Vector3 at, int32_t kind) {
  switch (kind) {
    case WARNING_CROSS: {
      ClientOnlyBlock only;
      if (only.runs()) showWarningCross(at);
      break;
    }
    case ARC_CROSS:
      for (int i = 0; i < ARMS; ++i) {
        const float angle = armAngle(i);
        auto* arc = new BulletElectricityArcExtendedBeam();
        role()->registerObject(arc);
        BulletElectricityArcExtended::launch(arc, this, at, angle, angle + PI / 2.0f, 0.33, 0.125);
        OxaBase::netCallPostReplicate(arc);
        OxaBase::netCallPostSpawn(arc);
        OxaBase::netAddChild(enemy_services::enemyShotLayer(), arc);
      }
      break;
    default:
      // The server sends only the kinds above: another came from a peer.
      logWarning("BossSuperchickB::attack", "attack kind %d refused; nothing is fired.", kind);
      break;
  }
}

void BossSuperchickB::serializeState(Packet* packet) {
  float angle = spreadAngle;
  serializeStaged(
      packet, LAST_STATE, "BossSuperchickB::serializeState",
      [&](Packet* p) {
        doSharedHalfFloat(p, angle);
        // The writer aims its coming arcs by the rounded angle too, as its clients will.
        if (p->bWriting) spreadAngle = angle;
        if (p->bWriting || (std::isfinite(angle) && angle >= 0.0f && angle <= TWO_PI)) return true;
        logWarning("BossSuperchickB::serializeState", "spread angle %g refused.", double(angle));
        return false;
      },
      [&] { spreadAngle = angle; });
}
