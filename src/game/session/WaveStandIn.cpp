/*
 * Keeps a campaign row number and derives the boss flag from it, both when standFor sets the row
 * and when a packet brings it.
 */
#include "game/session/WaveStandIn.h"

#include "engine/core/LogWarning.h"
#include "engine/net/Packet.h"
#include "game/campaign/WaveTable.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveStandIn, Wave, makeRegisteredObject<WaveStandIn>)

void WaveStandIn::standFor(int32_t wave) {
  row = wave;
  bBoss = WaveTable::isBossClass(WaveTable::row(wave).className);
}

void WaveStandIn::serializeState(Packet* packet) {
  Wave::serializeState(packet);
  packet->doInt(row);
  if (packet->bWriting || !packet->ok()) return;
  if (row < 0 || row >= WaveTable::WAVE_COUNT) {
    logWarning("WaveStandIn::serializeState", "wave row %d refused; row 0 is used.", row);
    row = 0;
  }
  // Replaces the flag that the base has just read, so it agrees with the row even after the fall
  // back to row 0.
  bBoss = WaveTable::isBossClass(WaveTable::row(row).className);
}
