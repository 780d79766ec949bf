/*
 * Runs the wave as a timeline: a table pairs stages with an action, the stage that follows and
 * either a delay or a condition, and the wave's state says which stage is current. Creating the
 * wave enters the decoy stage, tick drives the timeline, and local_onStateChange hands a new stage
 * to it. Actions that need the controller skip that part when there is none. The finish test and
 * the serialized state lean on the same timeline.
 */
#include "game/bosses/superchick/WaveBossSuperchick.h"

#include <cmath>

#include "engine/core/LogWarning.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/TextUtils.h"
#include "engine/media/SoundStream.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/app/GameState.h"
#include "game/bosses/superchick/BossSuperchickA.h"
#include "game/core/GameObject.h"
#include "game/core/GameResources.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/Astronaut.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/session/MyRootObject.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "text/Language.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveBossSuperchick, Wave, makeRegisteredObject<WaveBossSuperchick>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveBossSuperchickCreateWaveRPC, &WaveBossSuperchick::local_createWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveBossSuperchickStartWaveRPC, &WaveBossSuperchick::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveBossSuperchickOnStateChangeRPC, &WaveBossSuperchick::local_onStateChange, CallKind::Replicated)

namespace {
constexpr int SATELLITE_FIRE_ACTION = 5;  // the sixth key action and the second mouse button

std::string text(int id) { return oxa && oxa->pLanguage ? oxa->pLanguage->getText(id) : ""; }

std::string keyName(int code) {
  // The code indexes keyNames directly, so anything outside 0 to KEY_ENTRY_COUNT - 1 gives an
  // empty name instead.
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
  // A stored button outside 0 to 2 falls back to button 0. The number is then added to the first
  // button's text id, so 2 gives the third of three ids that must stay consecutive.
  if (button < 0 || button > 2) button = 0;
  return formatString(text(tid::TIPSATELLITEFIREREMINDER).c_str(),
                      text(static_cast<int>(tid::ENUMCONTROLSMOUSEBUTTON0) + button).c_str(), keyName(key).c_str());
}

// A jingle from its start unless it plays already; clients with sound only.
void playJingle(const char* name) {
  if (!onClient() || netRole()->bSilent || !oxa || !oxa->pResourceManager) return;
  if (auto* stream = oxa->pResourceManager->getOptional<SoundStream>(name)) playSoundOnce(stream);
}
}  // namespace

// The stages as the wave plays them.
const Stage<WaveBossSuperchick> WaveBossSuperchick::STAGES[] = {
    {BEFORE_SCRIPT, "before the script"},
    {DECOY, "decoy", &WaveBossSuperchick::sendDecoy, MUSIC_FADE, 0.0, &WaveBossSuperchick::decoyGone},
    {MUSIC_FADE, "music fades", &WaveBossSuperchick::fadeMusic, BOAST, 3.0},
    {BOAST, "boast", &WaveBossSuperchick::boast, CRY, 5.5},
    {CRY, "cry", &WaveBossSuperchick::cry, ARRIVAL, 3.0},
    {ARRIVAL, "the boss arrives", &WaveBossSuperchick::sendBoss, FIGHT_MUSIC, 12.5},
    {FIGHT_MUSIC, "fight music", &WaveBossSuperchick::startFightMusic, FIGHT, 0.0},
    {FIGHT, "fight"},
};

WaveBossSuperchick::WaveBossSuperchick() : stages(this, STAGES) { titleText = tid::WAVEBOSSSUPERCHICKA; }

void WaveBossSuperchick::local_startWave() {
  // Both fields are set before the base body runs, so it finds them in place.
  bBoss = true;
  musicTrack = MUSIC_ARRIVAL;
  Wave::local_startWave();
}

void WaveBossSuperchick::local_createWave() { stages.go(DECOY); }

void WaveBossSuperchick::tick(double t, double dt) {
  stages.frame(dt, [&] { OxaBase::tick(t, dt); });
  // The last stage has no timetable: its clock stays at 0 on every peer, since the controller
  // may end the wave in the very frame the stage begins, before a client ticks it again.
  if (stages.in(LAST_STAGE)) timeInState = 0.0;
}

// From the decoy's end to the boss's arrival 3.0 + 5.5 + 3.0 = 11.5 seconds pass in which this
// script sends no enemy. Testing the stage first keeps the wave from ending in that gap, and also
// holds it open if the boss dies before the fight music.
bool WaveBossSuperchick::isFinished() { return stages.in(LAST_STAGE) && Wave::isFinished(); }

bool WaveBossSuperchick::isSatelliteTipDue() {
  if (!netRole() || netRole()->gameType != NetRole::GAME_LOCAL) return false;
  if (!GameField::isTutorialEnabled()) return false;
  MyRootObject* root = MyRootObject::current();
  PlayerInfo* solo = root ? root->findDavePlayerInfo() : nullptr;
  // A missing root, player or ship ends as null here, since the cast of a null pointer is null,
  // and the tip is then not due.
  auto* ship = solo ? dynamic_cast<PlayerObject*>(solo->ship.get()) : nullptr;
  return ship && ship->hasActiveAttachment();
}

void WaveBossSuperchick::local_onStateChange() { stages.enter(); }

void WaveBossSuperchick::sendDecoy() {
  GameField* gc = controller();
  if (!gc) return;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float h = field.top - field.bottom;
  auto* decoy = spawn<Astronaut>(gc->enemyLayer, [](Astronaut* a) { Astronaut::construct(a); });
  MoverSequence* sequence = decoy->getMoverSequence();
  MoverSequence::setFacingMode(sequence, 2);
  MoverSequence::setLoopMode(sequence, 2);
  auto* entry = spawn<MoverPath>(nullptr, [](MoverPath* m) { MoverProgress::setSpeed(m, 200.0f, false); });
  // In a field 800 high the entry path runs from y 600 down to y 200 at x 0.
  MoverPath::addPoint(entry, 0.0f, 0.75f * h, 0.0f, -200.0f);
  MoverPath::addPoint(entry, 0.0f, 0.25f * h, 0.0f, -200.0f);
  MoverSequence::addMover(sequence, entry);
  auto* wander = spawn<MoverRandomCurve>(nullptr, [](MoverRandomCurve* m) {
    MoverRandomCurve::setup(m, 200.0f, false, -0.8f, 0.8f, 0.8f, -0.5f, 200.0f);
  });
  // The order of adding matters: the descent comes first in the sequence, the wandering after it.
  MoverSequence::addMover(sequence, wander);
}

bool WaveBossSuperchick::decoyGone() {
  GameField* gc = controller();
  // Any child left in the enemy layer holds the stage, not just the astronaut. Without a
  // controller or a layer the answer is no, so the script waits rather than skips ahead.
  return gc && gc->enemyLayer && !gc->enemyLayer->getFirstChild();
}

void WaveBossSuperchick::fadeMusic() {
  if (GameField* gc = controller()) GameField::stopMusic(gc, 2.0f);
}

void WaveBossSuperchick::boast() {
  GameField::davePlayerSay(tid::BUBBLEEASY, "", 0.0);
  playJingle("soundMinorWinFail");
}

void WaveBossSuperchick::cry() {
  GameField* gc = controller();
  if (!gc) return;
  GameField::shake(gc, 0.025f, 2.0f);
  GameField::setZoom(gc, 2.0f, 0.25f);
  // Equal bounds cancel the random part: 1 - 0.4 + 0 * u is a fixed frequency factor of 0.6.
  GameObject::playSoundRandomPitch(findSound("chickBossCry"), Vector3(0.0f, 0.0f, 0.0f), -0.4f, -0.4f);
  if (isSatelliteTipDue()) GameField::showTutorialTip(gc, 0, satelliteTip(), 5.0);
}

void WaveBossSuperchick::sendBoss() {
  GameField::davePlayerSay(tid::BUBBLEGULP, "", 0.0);
  if (GameField* gc = controller())
    spawn<BossSuperchickA>(gc->enemyLayer, [](BossSuperchickA* boss) { BossSuperchickA::construct(boss); });
}

void WaveBossSuperchick::startFightMusic() {
  if (GameField* gc = controller()) GameField::playMusic(gc, MUSIC_FIGHT);
}

void WaveBossSuperchick::serializeState(Packet* packet) {
  // The base's data comes first and the timeline's after it; reader and writer share this order.
  Wave::serializeState(packet);
  stages.serialize(packet, "WaveBossSuperchick::serializeState");
}
