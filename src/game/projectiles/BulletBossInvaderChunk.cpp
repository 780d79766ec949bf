#include "game/projectiles/BulletBossInvaderChunk.h"

#include <numbers>

#include "engine/core/ErrorManager.h"
#include "engine/core/LogWarning.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/app/GameState.h"
#include "game/effects/ParticleBurst.h"
#include "game/session/GameController.h"
#include "game/core/CallTarget.h"
#include "game/projectiles/EnemyShotHits.h"
#include "game/core/GameResources.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BulletBossInvaderChunk, Bullet, makeRegisteredObject<BulletBossInvaderChunk>)

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// A peer's chunk index that names no frame of the boss's sheet refuses the message.
void refuseUnknownChunk(Packet* p, int32_t index, int frames, const char* where) {
  if (p->bWriting || !p->ok()) return;
  if (index >= 0 && (frames < 0 || index < frames)) return;
  logWarning(where, "chunk %d refused.", index);
  p->fail("chunk index out of range");
}

}  // namespace

class BulletBossInvaderChunkLaunchRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit BulletBossInvaderChunkLaunchRPC(OxaBase* t = nullptr, int32_t i = 0, Vector3 a = {0, 0, 0}, float h = 0,
                                           float s = 0)
      : RPC(true, true, false, t), index(i), at(a), heading(h), speed(s) {}
  void serializeArgs(Packet* p) override;
  void describeArgs(PropertyContainer* c) override {
    addIntProperty(c, "", &index);
    addVector2Property(c, "", &at.x);
    addFloatProperty(c, "", &heading);
    addFloatProperty(c, "", &speed);
  }
  void execute() override {
    if (auto* b = callTarget<BulletBossInvaderChunk>(target, "BulletBossInvaderChunk::launch"))
      b->local_launch(index, at, heading, speed);
  }
  int32_t index;
  Vector3 at;
  float heading, speed;
};
OXA_IMPLEMENT_HIDDEN_CLASS(BulletBossInvaderChunkLaunchRPC, RPC, makeRegisteredMessage<BulletBossInvaderChunkLaunchRPC>)

int BulletBossInvaderChunk::chunkFrames() {
  Texture* sheet = findFrames("invaderBoss");
  return sheet ? static_cast<int>(sheet->skins.size()) : -1;
}

void BulletBossInvaderChunkLaunchRPC::serializeArgs(Packet* p) {
  RPC::serializeArgs(p);
  p->doInt(index);
  doSharedHalfFloat(p, at.x);
  doSharedHalfFloat(p, at.y);
  at.z = 0.0f;
  doSharedHalfFloat(p, heading);
  doSharedHalfFloat(p, speed);
  if (!p->bWriting)
    refuseUnknownChunk(p, index, BulletBossInvaderChunk::chunkFrames(), "BulletBossInvaderChunkLaunchRPC::serializeArgs");
}

BulletBossInvaderChunk::BulletBossInvaderChunk() { color = 0xFFFFD0FF; }

void BulletBossInvaderChunk::launch(BulletBossInvaderChunk* chunk, int32_t index, Vector3 at, float heading,
                                    float speed) {
  BulletBossInvaderChunkLaunchRPC m(chunk, index, at, heading, speed);
  RPC::call(m);
}

void BulletBossInvaderChunk::local_launch(int32_t chunk, Vector3 at, float newHeading, float newSpeed) {
  setShooter(nullptr);
  chunkIndex = chunk;
  position = at;
  updateXform();
  setAngle(newHeading);
  speed = newSpeed;
}

void BulletBossInvaderChunk::netPostReplicate() {
  Bullet::netPostReplicate();
  Texture* sheet = findFrames("invaderBoss");
  if (!sheet || chunkIndex < 0 || chunkIndex >= static_cast<int32_t>(sheet->skins.size())) return;
  Skin* frame = sheet->skins[static_cast<size_t>(chunkIndex)];
  if (frame != pSkin) {
    setSkin(frame);
    updateXform();
  }
}

void BulletBossInvaderChunk::tick(double, double dt) {
  const auto step = static_cast<float>(dt);
  position = position + heading * (speed * step);
  rotation.z += step;
  updateXform();
  {
    ServerOnlyBlock only;
    if (only.runs()) {
      if (!THEROLE->isServer()) ::fatalAssertion("THEROLE->isServer()", __PRETTY_FUNCTION__, __FILE__, __LINE__);
      hitFirstPlayerSphere(this, position, HIT_RADIUS);
      if (!bDeleted && removeWhenOutOfView()) return;
    }
  }
  ClientOnlyBlock only;
  if (!only.runs() || (gameState && gameState->settings.detail < 1)) return;
  trailTimer += dt;
  if (trailTimer < trailInterval) return;
  trailTimer = 0.0;
  GameController* gc = GameController::current();
  OxaBase* layer = gc ? gc->enemyShotLayer : nullptr;
  Texture* squares = findFrames("rodevizIquare");
  if (!layer || !squares) return;
  BasicLink::append(new ParticleBurst(2, position.x, position.y, position.z, 10.0f, 50.0f, angle + PI, 2.0f * PI, 0.5f,
                                      1.0f, 0xFFFFFFFF, squares, 1.0 / 1.0, 1.0 / 0.5),
                    layer);
}

void BulletBossInvaderChunk::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  int32_t index = chunkIndex;
  packet->doInt(index);
  packet->doHalfFloat(speed);
  if (packet->bWriting) return;
  refuseUnknownChunk(packet, index, chunkFrames(), "BulletBossInvaderChunk::serializeState");
  if (packet->ok()) chunkIndex = index;
}
