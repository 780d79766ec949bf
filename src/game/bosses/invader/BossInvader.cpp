/*
 * Runs one block of the ship: its construction, its links to the blocks that shield it, its shots,
 * its death and its network copy. The three links drive the rest: while one still resolves to a
 * block, the attack body returns early and the hit sphere keeps a damage factor of 0. The server's
 * tick turns that factor to 1 once the links are empty, and the clients choose the tint from the
 * factor, not from the links.
 */
#include "game/bosses/invader/BossInvader.h"

#include <numbers>

#include "engine/core/BasicLink.h"
#include "engine/core/ChildIterator.h"
#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "game/core/GameResources.h"
#include "game/core/GameRole.h"
#include "game/core/HitSphere.h"
#include "game/core/Spawn.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/Invader.h"
#include "game/movers/MoverSequence.h"
#include "game/projectiles/BulletBossInvaderChunk.h"
#include "game/projectiles/BulletInvader.h"
#include "game/satellites/Satellite.h"
#include "game/session/EnemyServices.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BossInvader, Enemy, makeRegisteredObject<BossInvader>)

namespace {

// In radians: 270 degrees, where the cosine is 0 and the sine is -1, so the heading runs along -y.
constexpr float STRAIGHT_DOWN = 1.5f * std::numbers::pi_v<float>;

void constructBody(BossInvader* block, int32_t frame) { block->local_construct(frame); }

// Any of the three may be null, which is how the wave reports an empty cell. One bad link drops
// the whole call, so the block keeps the links it had.
void linkBlock(BossInvader* block, BossInvader* a, BossInvader* b, BossInvader* c) {
  // A block shielded by itself would never open.
  if (a == block || b == block || c == block) {
    logWarning("BossInvaderLinkPartsRPC::execute", "a block cannot shield itself; call dropped.");
    return;
  }
  block->local_linkParts(a, b, c);
}

}  // namespace

OXA_REMOTE_CALL(BossInvaderConstructRPC, &constructBody, CallKind::Replicated,
                arg::IntIf<"frame", BossInvader::isKnownFrame>)
OXA_REMOTE_CALL(BossInvaderLinkPartsRPC, &linkBlock, CallKind::Replicated, arg::Object<BossInvader, "below">,
                arg::Object<BossInvader, "below left">, arg::Object<BossInvader, "below right">)
// The block's own copies of the enemy's death and attack; in play the enemy's travel, reaching
// the same bodies through the virtual operations.
OXA_REMOTE_CALL(BossInvaderDieRPC, &BossInvader::local_die, CallKind::Replicated, arg::Object<GameObject, "killer">)
OXA_REMOTE_CALL(BossInvaderAttackRPC, &BossInvader::local_attack, CallKind::Replicated, arg::Point<"at">,
                arg::Int<"attack kind">)

BossInvader::BossInvader() : linkedPart1(this), linkedPart2(this), linkedPart3(this) {
  attackIntervalMin = 3.0;
  attackIntervalMax = 10.0;
  basePoints = POINTS;
  dropChance[DROP_POWERUP] = 1.0f / 30.0f;
  dropCount[DROP_POWERUP] = 1;
  dropChance[DROP_GIFT] = 0.1f;
  dropCount[DROP_GIFT] = 1;
}

void BossInvader::construct(BossInvader* block, int32_t frame) { BossInvaderConstructRPC::send(block, frame); }

void BossInvader::linkParts(BossInvader* block, BossInvader* a, BossInvader* b, BossInvader* c) {
  BossInvaderLinkPartsRPC::send(block, a, b, c);
}

// The block throws its tile as its chunk: the chunk's frames are the block's.
bool BossInvader::isKnownFrame(int32_t f) { return BulletBossInvaderChunk::isKnownChunk(f); }

// The cast is unchecked, so the container must hold nothing but hit spheres. The tick allows for a
// null result.
HitSphere* BossInvader::sphere() const { return static_cast<HitSphere*>(hitSpheres.getFirstChild()); }

// The frame is only stored here; showFrame() turns it into a skin. The factor of 0 given to the
// new sphere is the value the tick later looks for when it decides whether to open the block.
void BossInvader::local_construct(int32_t newFrame) {
  Enemy::local_construct();
  frame = newFrame;
  Enemy::setHitPoints(this, HIT_POINTS, -1);
  // Shielded until the server opens it.
  HitSphere::setParam(HitSphere::create(this, 0.0f, 0.0f, SPHERE_RADIUS), 0.0f);
}

void BossInvader::local_linkParts(BossInvader* a, BossInvader* b, BossInvader* c) {
  linkedPart1.setTarget(a);
  linkedPart2.setTarget(b);
  linkedPart3.setTarget(c);
}

// The sequence moves first, so that the position taken from it below belongs to this tick. The
// transform is updated after the snap and before the base's tick, which therefore sees the block
// on its grid cell.
void BossInvader::tick(double t, double dt) {
  MoverSequence* sequence = getMoverSequence();
  if (sequence) sequence->tick(t, dt);
  HitSphere* s = sphere();
  {
    // Once open, a block stays open.
    ServerOnlyBlock only;
    // Testing for a factor of exactly 0 limits the call to the change itself: once the factor is 1
    // the condition fails, and the call is not repeated each tick.
    if (only.runs() && s && s->damageFactor == 0.0f && isExposed()) HitSphere::setParam(s, 1.0f);
  }
  {
    ClientOnlyBlock only;
    if (only.runs()) color = s && s->damageFactor == 1.0f ? EXPOSED_COLOUR : SHIELDED_COLOUR;
  }
  // The ship steps rather than glides.
  if (sequence) position = Invader::snapToGrid(sequence->position, GRID);
  updateXform();
  Enemy::tick(t, dt);
}

// A shielded block still receives its attacks, but they end here without a bullet or a sound. The
// shot starts SHOT_DROP below the given point: an attack at y = 100 launches from y = 80.
void BossInvader::local_attack(Vector3 at, int32_t) {
  if (!isExposed()) return;
  spawn<BulletInvader>(enemy_services::enemyShotLayer(), [&](BulletInvader* bullet) {
    BulletInvader::launch(bullet, Vector3(at.x, at.y - SHOT_DROP, at.z), STRAIGHT_DOWN, SHOT_SPEED);
  });
  GameObject::playSoundRandomPitch(findSound("zapInvader"), position, 0.0f, 0.0f);
}

// A block outside any group is never the last. If the final two blocks die in one frame, the first
// finds the other not yet deleted and gets false; the second finds the first deleted and gets
// true.
bool BossInvader::isLastOfItsGroup() const {
  auto* g = dynamic_cast<EnemyGroup*>(group.get());
  if (!g) return false;
  // The dead stay members until the frame ends: two blocks that die in one frame, the last of
  // the ship among them, still leave the satellite once.
  for (ChildIterator it(g); !it.bEnd; it.advance())
    if (auto* member = dynamic_cast<Enemy*>(it.current); member && member != this && !member->bDeleted) return false;
  return true;
}

void BossInvader::local_die(GameObject* killer) {
  Enemy::local_die(killer);
  {
    ServerOnlyBlock only;
    if (only.runs()) {
      // The satellite and the chunk both start from the block's position at its death, and the
      // chunk takes the block's frame so that it shows the same tile.
      if (isLastOfItsGroup()) Satellite::releaseAt(Enemy::pickSatelliteType(), position);
      spawn<BulletBossInvaderChunk>(enemy_services::enemyShotLayer(), [&](BulletBossInvaderChunk* chunk) {
        BulletBossInvaderChunk::launch(chunk, frame, position, STRAIGHT_DOWN, CHUNK_SPEED);
      });
    }
  }
  ClientOnlyBlock only;
  if (only.runs()) GameObject::playSoundRandomPitch(findSound("explosionInvader"), position, 0.0f, 0.0f);
}

void BossInvader::netPostReplicate() {
  Enemy::netPostReplicate();
  showFrame();
}

// A missing sheet or a frame beyond its skins leaves the present skin alone. So does a tile
// already shown, which spares the transform update on repeated replication.
void BossInvader::showFrame() {
  Texture* sheet = findFrames("invaderBoss");
  if (!sheet || frame < 0 || frame >= static_cast<int32_t>(sheet->skins.size())) return;
  Skin* tile = sheet->skins[static_cast<size_t>(frame)];
  if (tile == pSkin) return;
  setSkin(tile);
  updateXform();
}

void BossInvader::serializeState(Packet* packet) {
  Enemy::serializeState(packet);
  // Links and frame pass through local copies, so a refused packet leaves the block's own fields
  // untouched. The order, three links and then the frame, is the wire format and must be the same
  // for writing and reading.
  OxaBase* links[3] = {linkedPart1.get(), linkedPart2.get(), linkedPart3.get()};
  for (OxaBase*& link : links) packet->doPointer2(link);
  int32_t f = frame;
  packet->doInt(f);
  if (packet->bWriting || !packet->ok()) return;
  // Checked whole before any of it is taken.
  for (OxaBase* link : links)
    if (link && (link == this || !dynamic_cast<BossInvader*>(link))) {
      // A null link is accepted, since it means no shield on that side; only the block itself or
      // an object of another class is refused.
      logWarning("BossInvader::serializeState", "link to object %d refused; the copy is not taken.",
                 int(link->objectUID));
      packet->fail("mothership block linked to no block");
      return;
    }
  if (!isKnownFrame(f)) {
    logWarning("BossInvader::serializeState", "frame %d refused; the copy is not taken.", f);
    packet->fail("mothership block frame out of range");
    return;
  }
  linkedPart1.setTarget(links[0]);
  linkedPart2.setTarget(links[1]);
  linkedPart3.setTarget(links[2]);
  frame = f;
}
