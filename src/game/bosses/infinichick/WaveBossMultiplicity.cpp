/*
 * Starts the boss wave, makes the breeding group with a single superchick in it, and adds a spoken
 * line to the wave's end. After the create body the wave itself makes no more enemies; the group
 * does.
 */
#include "game/bosses/infinichick/WaveBossMultiplicity.h"

#include "engine/core/RemoteCall.h"
#include "game/bosses/infinichick/EnemyGroupMultiplicity.h"
#include "game/bosses/superchick/BossSuperchickB.h"
#include "game/core/Spawn.h"
#include "game/session/GameField.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveBossMultiplicity, Wave, makeRegisteredObject<WaveBossMultiplicity>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveBossMultiplicityStartWaveRPC, &WaveBossMultiplicity::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveBossMultiplicityCreateWaveRPC, &WaveBossMultiplicity::local_createWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveBossMultiplicityEndWaveRPC, &WaveBossMultiplicity::local_endWave, CallKind::Replicated)

WaveBossMultiplicity::WaveBossMultiplicity() { titleText = tid::WAVEBOSSMULTIPLICITY; }

void WaveBossMultiplicity::local_startWave() { WaveStarts::startBossWaveFar(this); }

void WaveBossMultiplicity::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  // The group goes into the enemy layer at once, while the boss below is spawned with no parent,
  // since joining the group is what gives it a place.
  auto* group = spawn<EnemyGroupMultiplicity>(gc->enemyLayer,
                                              [](EnemyGroupMultiplicity* g) { EnemyGroupMultiplicity::construct(g); });
  // The superchick waits in the group's container until the group's first tick.
  auto* boss = spawn<BossSuperchickB>(nullptr, [](BossSuperchickB* b) { BossSuperchickB::construct(b); });
  // Both objects must be constructed by now, as the call names each of them.
  EnemyGroupMultiplicity::addMember(group, boss);
}

void WaveBossMultiplicity::local_endWave() {
  Wave::local_endWave();
  GameField::davePlayerSay(tid::BUBBLEHARD, "", 0.0);
}
