#include "game/waves/WaveBossSuperchick.h"

#include <cmath>

#include "engine/core/LogWarning.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/TextUtils.h"
#include "engine/media/SoundStream.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/app/GameState.h"
#include "game/bosses/superchick/BossSuperchickA.h"
#include "game/enemies/Astronaut.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameController.h"
#include "game/core/GameObject.h"
#include "game/session/MyRootObject.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/waves/WaveMessage.h"
#include "game/waves/WaveScript.h"
#include "game/core/GameResources.h"
#include "text/Language.h"
#include "text/TextId.h"

using wavescript::announce;
using wavescript::registered;

OXA_IMPLEMENT_HIDDEN_CLASS(WaveBossSuperchick, Wave, makeRegisteredObject<WaveBossSuperchick>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_WAVE_MESSAGE(WaveBossSuperchickCreateWaveRPC, WaveBossSuperchick, local_createWave)
OXA_WAVE_MESSAGE(WaveBossSuperchickStartWaveRPC, WaveBossSuperchick, local_startWave)
OXA_WAVE_MESSAGE(WaveBossSuperchickOnStateChangeRPC, WaveBossSuperchick, local_onStateChange)

namespace {
constexpr int SATELLITE_FIRE_ACTION = 5;  // the sixth key action and the second mouse button

std::string text(int id) { return oxa && oxa->pLanguage ? oxa->pLanguage->getText(id) : ""; }

std::string keyName(int code) {
  if (!oxa || !oxa->pOxaInput || code < 0 || code >= KEY_ENTRY_COUNT) return "";
  return oxa->pOxaInput->keyNames[code];
}

// The satellite-fire binding of the player's controls: the mouse button's text, the key's name.
std::string satelliteTip() {
  int button = 0, key = 0;
  if (gameState) {
    button = gameState->settings.mouseButtons[1];
    key = gameState->settings.keys[SATELLITE_FIRE_ACTION][0];
  }
  if (button < 0 || button > 2) button = 0;
  return formatString(text(tid::TIPSATELLITEFIREREMINDER).c_str(),
                      text(static_cast<int>(tid::ENUMCONTROLSMOUSEBUTTON0) + button).c_str(), keyName(key).c_str());
}

// A jingle from its start unless it plays already; clients with sound only.
void playJingle(const char* name) {
  if (!THEROLE || THEROLE->isServer() || static_cast<NetRole*>(THEROLE)->bSilent || !oxa || !oxa->pResourceManager)
    return;
  if (auto* stream = dynamic_cast<SoundStream*>(oxa->pResourceManager->find(name, false))) playSoundOnce(stream);
}
}  // namespace

WaveBossSuperchick::WaveBossSuperchick() { titleText = tid::WAVEBOSSSUPERCHICKA; }

void WaveBossSuperchick::local_startWave() {
  bBoss = true;
  musicTrack = MUSIC_ARRIVAL;
  Wave::local_startWave();
}

void WaveBossSuperchick::local_createWave() { OxaBase::netGotoState(this, 1, 0.0); }

void WaveBossSuperchick::tick(double t, double dt) {
  const int32_t before = stageChanges;
  OxaBase::tick(t, dt);
  {
    ServerOnlyBlock only;
    GameController* gc = controller();
    if (only.runs() && state == 1 && gc && gc->enemyLayer && !gc->enemyLayer->getFirstChild())
      OxaBase::netGotoState(this, 2, 0.0);
  }
  // A change in the server's own tick reaches a client before its tick of the frame, which
  // then counts the whole frame in the new stage; the server's clock says the same. The last
  // stage has no timetable: its clock stays at 0 on every peer, since the controller may end
  // the wave in the very frame the stage begins, before a client ticks it again.
  if (state == LAST_STAGE) timeInState = 0.0;
  else if (THEROLE->isServer() && stageChanges != before) timeInState = dt;
}

bool WaveBossSuperchick::isFinished() { return state == LAST_STAGE && Wave::isFinished(); }

bool WaveBossSuperchick::isSatelliteTipDue() {
  if (!THEROLE || static_cast<NetRole*>(THEROLE)->gameType != NetRole::GAME_LOCAL) return false;
  if (!GameController::isTutorialEnabled()) return false;
  MyRootObject* root = MyRootObject::current();
  PlayerInfo* solo = root ? root->findDavePlayerInfo() : nullptr;
  auto* ship = solo ? dynamic_cast<PlayerObject*>(solo->ship.get()) : nullptr;
  return ship && ship->hasActiveAttachment();
}

void WaveBossSuperchick::local_onStateChange() {
  // A client learns of the server's timed change only now: its clock in the stage starts here,
  // as the server's did, and the change it was parked for has happened.
  timeInState = 0.0;
  stateGoto = state;
  stateLeft = 0.0;
  ++stageChanges;
  GameController* gc = controller();
  if (!gc) return;
  switch (state) {
    case 1: {
      const EdgeRect field = gc->getPlayfieldBounds();
      const float h = field.top - field.bottom;
      auto* decoy = registered<Astronaut>();
      Astronaut::construct(decoy);
      announce(decoy);
      OxaBase::netAddChild(gc->enemyLayer, decoy);
      MoverSequence* sequence = decoy->getMoverSequence();
      MoverSequence::setFacingMode(sequence, 2);
      MoverSequence::setLoopMode(sequence, 2);
      auto* entry = registered<MoverPath>();
      MoverProgress::setSpeed(entry, 200.0f, false);
      announce(entry);
      MoverPath::addPoint(entry, 0.0f, 0.75f * h, 0.0f, -200.0f);
      MoverPath::addPoint(entry, 0.0f, 0.25f * h, 0.0f, -200.0f);
      MoverSequence::addMover(sequence, entry);
      auto* wander = registered<MoverRandomCurve>();
      MoverRandomCurve::setup(wander, 200.0f, false, -0.8f, 0.8f, 0.8f, -0.5f, 200.0f);
      announce(wander);
      MoverSequence::addMover(sequence, wander);
      break;
    }
    case 2:
      GameController::stopMusic(gc, 2.0f);
      OxaBase::netGotoState(this, 3, 3.0);
      break;
    case 3:
      GameController::davePlayerSay(tid::BUBBLEEASY, "", 0.0);
      playJingle("soundMinorWinFail");
      OxaBase::netGotoState(this, 4, 5.5);
      break;
    case 4:
      GameController::shake(gc, 0.025f, 2.0f);
      GameController::setZoom(gc, 2.0f, 0.25f);
      GameObject::playSoundRandomPitch(findSound("chickBossCry"), Vector3(0.0f, 0.0f, 0.0f), -0.4f, -0.4f);
      if (isSatelliteTipDue()) GameController::showTutorialTip(gc, 0, satelliteTip(), 5.0);
      OxaBase::netGotoState(this, 5, 3.0);
      break;
    case 5: {
      GameController::davePlayerSay(tid::BUBBLEGULP, "", 0.0);
      auto* boss = registered<BossSuperchickA>();
      BossSuperchickA::construct(boss);
      announce(boss);
      OxaBase::netAddChild(gc->enemyLayer, boss);
      OxaBase::netGotoState(this, 6, 12.5);
      break;
    }
    case 6:
      GameController::playMusic(gc, MUSIC_FIGHT);
      OxaBase::netGotoState(this, 7, 0.0);
      break;
    default:
      break;
  }
}

void WaveBossSuperchick::serializeState(Packet* packet) {
  Wave::serializeState(packet);
  int32_t stage = state;
  float inStage = static_cast<float>(timeInState);
  packet->doInt(stage);
  packet->doHalfFloat(inStage);
  if (packet->bWriting || !packet->ok()) return;
  if (stage < 0 || stage > LAST_STAGE || !std::isfinite(inStage)) {
    logWarning("WaveBossSuperchick::serializeState", "stage %d refused; the wave keeps its stage.", stage);
    packet->fail("wave stage out of range");
    return;
  }
  state = stage;
  timeInState = inStage;
}
