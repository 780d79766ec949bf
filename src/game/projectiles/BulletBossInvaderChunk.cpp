/*
 * Flies the debris of the invader boss, each piece showing one frame of the boss's sheet. The
 * launch stores the frame index and netPostReplicate later turns it into a skin, so the launch has
 * to come first. In tick every peer moves and spins its copy, the server tests hits and the view,
 * and clients add the spark trail. An index read from a packet is checked against the sheet before
 * it is stored.
 */
#include "game/projectiles/BulletBossInvaderChunk.h"

#include <numbers>

#include "engine/core/ErrorManager.h"
#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "game/app/GameState.h"
#include "game/effects/ParticleBurst.h"
#include "game/session/GameField.h"
#include "game/projectiles/EnemyShotHits.h"
#include "game/core/GameResources.h"
#include "game/projectiles/LaunchArguments.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BulletBossInvaderChunk, Bullet, makeRegisteredObject<BulletBossInvaderChunk>)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}  // namespace

OXA_REMOTE_CALL(BulletBossInvaderChunkLaunchRPC, &BulletBossInvaderChunk::local_launch, CallKind::Replicated,
                arg::IntIf<"chunk", BulletBossInvaderChunk::isKnownChunk>, launch_arg::At, launch_arg::Heading,
                launch_arg::Speed)

int BulletBossInvaderChunk::chunkFrames() {
  Texture* sheet = findFrames("invaderBoss");
  // A missing sheet gives -1 and an empty one gives 0. The difference matters to isKnownChunk: -1
  // lets every non-negative index pass, 0 lets none pass.
  return sheet ? static_cast<int>(sheet->skins.size()) : -1;
}

bool BulletBossInvaderChunk::isKnownChunk(int32_t index) {
  const int frames = chunkFrames();
  // With a sheet of 12 frames, 0 to 11 are accepted and 12 is refused.
  return index >= 0 && (frames < 0 || index < frames);
}

BulletBossInvaderChunk::BulletBossInvaderChunk() { color = 0xFFFFD0FF; }

void BulletBossInvaderChunk::launch(BulletBossInvaderChunk* chunk, int32_t index, Vector3 at, float heading,
                                    float speed) {
  BulletBossInvaderChunkLaunchRPC::send(chunk, index, at, heading, speed);
}

void BulletBossInvaderChunk::local_launch(int32_t chunk, Vector3 at, float newHeading, float newSpeed) {
  setShooter(nullptr);
  // Only the index is kept here; the skin is chosen in netPostReplicate.
  chunkIndex = chunk;
  position = at;
  updateXform();
  // This sets the direction of flight. rotation.z is not assigned here, because tick spins the
  // picture independently of the heading.
  setAngle(newHeading);
  speed = newSpeed;
}

void BulletBossInvaderChunk::netPostReplicate() {
  Bullet::netPostReplicate();
  Texture* sheet = findFrames("invaderBoss");
  // The range is tested again because isKnownChunk accepts any non-negative index while the sheet
  // is absent, and the index is about to address the array.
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
  // One radian per second makes a full turn take about 6.3 seconds.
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
  // The timer restarts from zero and drops any excess, so a tick makes at most one burst. With
  // ticks of 0.016 the seventh reaches 0.112 and fires, and the extra 0.012 is lost.
  trailTimer = 0.0;
  GameField* gc = GameField::current();
  OxaBase* layer = gc ? gc->enemyShotLayer : nullptr;
  Texture* squares = findFrames("rodevizIquare");
  if (!layer || !squares) return;
  BasicLink::append(new ParticleBurst(2, position.x, position.y, position.z, 10.0f, 50.0f, angle + PI, 2.0f * PI, 0.5f,
                                      1.0f, 0xFFFFFFFF, squares, 1.0 / 1.0, 1.0 / 0.5),
                    layer);
}

void BulletBossInvaderChunk::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  // Reading into a local keeps a refused index out of chunkIndex, which stays as it was when the
  // packet fails.
  int32_t index = chunkIndex;
  packet->doInt(index);
  packet->doHalfFloat(speed);
  if (packet->bWriting || !packet->ok()) return;
  // A chunk index that names no frame of the boss's sheet refuses the copy.
  if (!isKnownChunk(index)) {
    logWarning("BulletBossInvaderChunk::serializeState", "chunk %d refused.", index);
    packet->fail("chunk index out of range");
    return;
  }
  chunkIndex = index;
}
