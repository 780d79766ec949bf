/*
 * Registers both test waves as runtime classes, each linked to its parent, and gives the losing
 * one its start.
 */
#include "game/campaign/TestWave.h"

#include "engine/core/ChildIterator.h"
#include "engine/core/RemoteCallRole.h"
#include "game/session/MyRootObject.h"
#include "game/session/PlayerInfo.h"

RuntimeClass oxaClass_TestWave(RuntimeClass::hiddenName(0x7e570501u), 0x7e570501u, makeRegisteredObject<TestWave>,
                               Wave::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(TestWave)
RuntimeClass oxaClass_LosingTestWave(RuntimeClass::hiddenName(0x7e570502u), 0x7e570502u,
                                     makeRegisteredObject<LosingTestWave>, TestWave::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(LosingTestWave)

void LosingTestWave::local_startWave() {
  TestWave::local_startWave();
  ServerOnlyBlock serverPart;
  const MyRootObject* root = MyRootObject::current();
  // A peer that is not the server stops here with only the base start done, and so does a server
  // without a root object or player list.
  if (!serverPart.runs() || !root || !root->playerInfoList) return;
  for (ChildIterator it(root->playerInfoList); !it.bEnd; it.advance())
    PlayerInfo::setLives(static_cast<PlayerInfo*>(it.current), 0);
}
