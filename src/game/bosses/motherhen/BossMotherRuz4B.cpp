/*
 * Sets up and draws an egg that has a shell but no yolk. The constructor prepares the bending egg
 * white, construct sends the one replicated call, and local_construct then queues the whole flight
 * and lays the chips on each peer. After that tick has nothing to decide: it runs the group and
 * lets clients bend the picture.
 */
#include "game/bosses/motherhen/BossMotherRuz4B.h"

#include <numbers>

#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Quad.h"
#include "game/bosses/motherhen/BossMotherRuz4Chip.h"
#include "game/core/GameResources.h"
#include "game/core/Spawn.h"
#include "game/movers/MoverIdle.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverToPoint.h"
#include "game/quads/GridSkin.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BossMotherRuz4B, BossMotherRuz4, makeRegisteredObject<BossMotherRuz4B>)

OXA_REMOTE_CALL(BossMotherRuz4BConstructRPC, &BossMotherRuz4B::local_construct, CallKind::Replicated)

BossMotherRuz4B::BossMotherRuz4B() {
  // The egg white bends as a grid over its picture; a role without pictures draws none.
  if (auto* quad = dynamic_cast<Quad*>(findSkin("bossMotherRuz4EggWhite:0"))) {
    pSkin = new GridSkin(quad, 8, 8);
    bOwnsSkin = true;
    updateXform();
  }
}

void BossMotherRuz4B::construct(BossMotherRuz4B* egg) { BossMotherRuz4BConstructRPC::send(egg); }

void BossMotherRuz4B::local_construct() {
  // Calls Enemy's version by name, so an override in a class between the two is passed over.
  Enemy::local_construct();
  setScaleXY(SCALE);
  MoverSequence* sequence = getMoverSequence();
  const EdgeRect field = getZoomedPlayfieldBounds();
  const float hw = (field.right - field.left) / 2.0f;
  // On a field 1200 wide hw is 600: the egg starts at x 1200, heads for x -1200 and needs 8
  // seconds for the 2400 units.
  MoverSequence::placeAt(sequence, Vector3(2.0f * hw, 0.0f, 0.0f), 0.0f, nullptr);
  auto* across = spawn<MoverToPoint>(nullptr, [&](MoverToPoint* m) { MoverToPoint::setTarget(m, SPEED, false, -2.0f * hw, 0.0f); });
  MoverSequence::addMover(sequence, across);
  // Beyond the left edge the egg is taken out of the game.
  MoverSequence::addMover(sequence, spawn<MoverIdle>(nullptr));
  makeChips<BossMotherRuz4ChipB>(CHIP_HIT_POINTS);
}

void BossMotherRuz4B::tick(double t, double dt) {
  EnemyGroup::tick(t, dt);
  ClientOnlyBlock only;
  if (!only.runs()) return;
  constexpr float PI = std::numbers::pi_v<float>;
  // The cast gives null when the constructor found no picture, and the bending is then skipped.
  if (auto* grid = dynamic_cast<GridSkin*>(pSkin)) grid->deform(t * 8.0, 4.0f, 4.0f * PI, 2.0f * PI);
}
