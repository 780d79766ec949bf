/*
 * Adds a replicated colour index and an egg attack to the base figure. The index arrives by the
 * construct call or by the state copy, and netPostReplicate turns it into the body tint; an
 * attack's kind is checked before any egg is laid.
 */
#include "game/bosses/bigchick/BossChickB.h"

#include <limits>

#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCall.h"
#include "engine/net/Packet.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BossChickB, BossChick, makeRegisteredObject<BossChickB>)

namespace {
void constructBody(BossChickB* boss, int32_t colourIndex) { boss->local_construct(colourIndex); }
}  // namespace

// The construct travels as its own with the index; the attacks come through the enemy's.
OXA_REMOTE_CALL(BossChickBConstructRPC, &constructBody, CallKind::Replicated,
                arg::Int<"colour index", 0, std::numeric_limits<int32_t>::max()>)
OXA_REMOTE_CALL(BossChickBAttackRPC, &BossChickB::local_attack, CallKind::Replicated, arg::Point<"at">,
                arg::Int<"attack kind", BossChickB::EGG, BossChickB::EGG>)

// No stages: the state copy carries state 0 alone.
const Stage<BossChickB> BossChickB::STAGES[] = {
    {0, "flying"},
};

BossChickB::BossChickB() : stages(this, STAGES) {}

void BossChickB::construct(BossChickB* boss, int32_t colourIndex) { BossChickBConstructRPC::send(boss, colourIndex); }

void BossChickB::local_construct(int32_t newColourIndex) {
  BossChick::local_construct();
  colourIndex = newColourIndex;
}

uint32_t BossChickB::tintOf(int32_t index, uint32_t current) {
  // The remainder takes the sign of the index: with four tints, 5 picks tint 1, while -1 stays
  // negative and keeps the current colour.
  const int32_t k = index % static_cast<int32_t>(TINTS.size());
  return k < 0 ? current : TINTS[static_cast<size_t>(k)];
}

void BossChickB::netPostReplicate() {
  BossChick::netPostReplicate();
  bodyTint.color = tintOf(colourIndex, bodyTint.color);
}

void BossChickB::local_attack(Vector3 at, int32_t kind) {
  if (kind != EGG) {
    // The timer sends eggs only: another kind came from a peer.
    logWarning("BossChickB::attack", "attack kind %d refused; no egg is laid.", kind);
    return;
  }
  SuperchickEggRain::drop(*this, at, EGG_FALL);
}

void BossChickB::serializeState(Packet* packet) {
  // Reading goes into a local, so a refused index leaves colourIndex as it was; the last callback
  // stores it.
  int32_t index = colourIndex;
  serializeStaged(
      packet, stages, "BossChickB::serializeState",
      [&](Packet* p) {
        p->doInt(index);
        // Only reads are checked, and no upper limit is needed, since tintOf wraps large values.
        if (p->bWriting || index >= NO_INDEX) return true;
        logWarning("BossChickB::serializeState", "colour index %d refused.", index);
        return false;
      },
      [&] { colourIndex = index; });
}
