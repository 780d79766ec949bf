/*
 * Drops a gift box straight down and hands its weapon type to the collector. The box and its bow
 * are two renderables kept in step: showFrame picks both skins from one phase and puts the bow at
 * the box's position. The gift type sets both colours in netPostReplicate and is the weapon given
 * on collection. State packets carry type and velocity.
 */
#include "game/pickups/CollectibleGift.h"

#include <cmath>

#include "engine/core/GameRandom.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Texture.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/session/EnemyServices.h"
#include "game/core/GameResources.h"
#include "game/core/HitSphere.h"
#include "game/core/GameRole.h"

OXA_IMPLEMENT_HIDDEN_CLASS(CollectibleGift, Collectible, makeRegisteredObject<CollectibleGift>)

namespace {

// Box and bow by weapon type.
constexpr uint32_t GIFT_COLORS[10][2] = {
    {0xffc00000, 0xffff4000}, {0xff00c000, 0xff80ff00}, {0xffe57300, 0xffff8000}, {0xff0000ff, 0xff0040ff},
    {0xffccffff, 0xffffffff}, {0xffc000c0, 0xff800080}, {0xff808080, 0xff404040}, {0xffffff00, 0xffffff80},
    {0xff0080ff, 0xff80c0ff}, {0xffff00ff, 0xffff80ff},
};

}  // namespace

OXA_REMOTE_CALL(CollectibleGiftSpawnRPC, &CollectibleGift::local_spawn, CallKind::Replicated,
                arg::IntIf<"gift type", &CollectibleGift::isGiftType>, arg::Point<"at">)
BVM_COLLECT_CALL(CollectibleGift)

CollectibleGift::CollectibleGift() {
  pAnimFrames = findFrames("giftbox");
  pBowFrames = findFrames("giftbow");
  if (pAnimFrames && !pAnimFrames->skins.empty()) setSkin(pAnimFrames->skins[0]);
  animPhase = gameRandomFraction();
}

void CollectibleGift::spawn(CollectibleGift* item, int32_t type, Vector3 at) {
  CollectibleGiftSpawnRPC::send(item, type, at);
}

void CollectibleGift::local_spawn(int32_t type, Vector3 at) {
  giftType = type;
  position = at;
  updateXform();
  // The fall speed is 50 plus a draw from the net role's generator; a draw of 20 gives a y
  // velocity of -70. Unlike the animation phase it affects play, and it also travels in the state
  // packet.
  velocity = Vector3(0.0f, -(50.0f + netRole()->random.getF(50.0f)), 0.0f);
  enemy_services::addStat(enemy_services::POWERUPS_SPAWNED);
}

void CollectibleGift::netPostReplicate() {
  // giftType starts at 10, one past the colour table, so the check has to come before the lookups.
  if (!checkType(isGiftType(giftType), "CollectibleGift::netPostReplicate")) return;
  color = GIFT_COLORS[giftType][0];
  bow.color = GIFT_COLORS[giftType][1];
  // A copy that joins a paused game is drawn whole before its first tick.
  ClientOnlyBlock only;
  if (only.runs()) showFrame();
}

void CollectibleGift::local_collect(HitSphere* collector) {
  Collectible::local_collect(collector);
  OxaBase* player = collectorPlayer(collector);
  // The weapon is given before the bonus, and both receive the gift type.
  enemy_services::giveWeapon(player, giftType);
  enemy_services::giveBonus(player, 4, giftType);
  if (Sound* s = findSound("switchWeaponSound")) GameObject::playSoundRandomPitch(s, position, 0.0f, 0.0f);
  enemy_services::addStat(enemy_services::POWERUPS_COLLECTED);
}

void CollectibleGift::tick(double t, double dt) {
  Collectible::tick(t, dt);
  // The fall comes before showFrame, which copies the box's position to the bow; the other way
  // round the bow would trail by a frame.
  fallTick(dt);
  ClientOnlyBlock only;
  if (!only.runs() || !pAnimFrames) return;
  animPhase = static_cast<float>(std::fmod(animPhase + dt, 1.0));
  showFrame();
}

void CollectibleGift::showFrame() {
  if (!pAnimFrames) return;
  const int count = static_cast<int>(pAnimFrames->skins.size());
  if (count <= 0) return;
  // The box's frame count sets the index, so the bow needs its own bounds test. With fewer bow
  // frames than box frames, the bow keeps its last skin for the extra ones.
  const int index = frameOfPhase(animPhase, count - 1);
  setSkin(pAnimFrames->skins[index]);
  if (pBowFrames && index < static_cast<int>(pBowFrames->skins.size())) bow.setSkin(pBowFrames->skins[index]);
  bow.position = position;
  bow.updateXform();
}

// The box is drawn first so that the bow lies over it. The bow has no skin until showFrame has
// found one, and is skipped until then.
void CollectibleGift::render() {
  GameObject::render();
  if (bow.pSkin) bow.render();
}

void CollectibleGift::serializeState(Packet* packet) {
  Collectible::serializeState(packet);
  // A refused type leaves giftType as it was, while the velocity after it is still read.
  int32_t type = giftType;
  packet->doInt(type);
  doVelocity(packet);
  if (packet->bWriting) return;
  if (isGiftType(type))
    giftType = type;
  else
    logWarning("CollectibleGift::serializeState", "gift type %d is outside 0-9; it is ignored.", type);
}
