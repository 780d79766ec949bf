/*
 * Plays a scripted lesson as a chain of stages, where each row of STAGES gives an entry method,
 * the next stage, and a delay or test for moving on. local_createWave starts the chain and tick
 * drives it through the timeline. Entry methods create enemies and show tips, while the tests only
 * look at whether a layer of the field is empty. isFinished holds the wave open until the last
 * stage, so an empty field between stages does not end it.
 */
#include "game/waves/safeboxes/WaveSafeboxIntroduction.h"

#include <cmath>

#include "engine/core/LogWarning.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/core/TextPlaces.h"
#include "engine/net/Packet.h"
#include "game/app/GameState.h"
#include "game/core/Spawn.h"
#include "game/enemies/Safebox.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/Language.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveSafeboxIntroduction, Wave, makeRegisteredObject<WaveSafeboxIntroduction>)

OXA_REMOTE_CALL(WaveSafeboxIntroductionCreateWaveRPC, &WaveSafeboxIntroduction::local_createWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveSafeboxIntroductionOnStateChangeRPC, &WaveSafeboxIntroduction::local_onStateChange,
                CallKind::Replicated)

namespace {

constexpr float HALF_PI = 1.5707964f;
constexpr int32_t FIRE_SATELLITES = 5;  // the controls' action
constexpr int32_t SATELLITE_BUTTON = 1;  // the controls' mouse-button slot

// A fixed literal stands in while there is no language table or no language is selected, so tips
// can be built at any time.
const char* tableText(int id) {
  return oxa && oxa->pLanguage && oxa->pLanguage->currentLanguage >= 0 ? oxa->pLanguage->getText(id) : "";
}

// The pointer refers to the input object's own string, so use it at once and do not keep it.
const char* keyName(int code) {
  if (!oxa || !oxa->pOxaInput || code < 0 || code >= KEY_ENTRY_COUNT) return "";
  return oxa->pOxaInput->keyNames[code].c_str();
}

}  // namespace

// The stages as the wave plays them.
const Stage<WaveSafeboxIntroduction> WaveSafeboxIntroduction::STAGES[] = {
    {BEFORE_SCRIPT, "before the script"},
    {STAGE_SAFEBOX, "safebox", &WaveSafeboxIntroduction::sendSafebox, STAGE_DOCKING, 0.0,
     &WaveSafeboxIntroduction::safeboxGone},
    {STAGE_DOCKING, "docking", &WaveSafeboxIntroduction::askForDocking, STAGE_PAUSE, 0.0,
     &WaveSafeboxIntroduction::satellitesDocked},
    {STAGE_PAUSE, "pause", nullptr, STAGE_TARGETS, 2.0},
    {STAGE_TARGETS, "target practice", &WaveSafeboxIntroduction::sendTargets, STAGE_LAST, 0.0},
    {STAGE_LAST, "the last chickens"},
};

WaveSafeboxIntroduction::WaveSafeboxIntroduction() : stages(this, STAGES) {
  headerText = tid::WAVESAFEBOX1;
  titleText = tid::WAVESAFEBOX2;
}

std::string WaveSafeboxIntroduction::satelliteFireTip() { return satelliteFireTip(tid::TIPSATELLITEFIRE); }

// Without a game state both settings count as 0. Only the first key bound to the action is named.
std::string WaveSafeboxIntroduction::satelliteFireTip(int32_t textId) {
  int button = 0, key = 0;
  if (gameState) {
    button = gameState->settings.mouseButtons[SATELLITE_BUTTON];
    key = gameState->settings.keys[FIRE_SATELLITES][0];
  }
  // The button number is added to a text id below, so a value outside 0 to 2 would pick an
  // unrelated text. The three button ids have to stay consecutive.
  if (button < 0 || button > 2) button = 0;
  return fillTextPlaces(tableText(textId),
                        {tableText(tid::ENUMCONTROLSMOUSEBUTTON0 + button), keyName(key)});
}

// Spreads the flight evenly with both ends included: for a half width of 700, chicken 0 is at
// -420, chicken 1 at -300 and chicken 7 at 420. CHICKENS must stay above 1, as the divisor is
// CHICKENS - 1.
float WaveSafeboxIntroduction::chickenX(int i, float hw) {
  const float t = static_cast<float>(i) / static_cast<float>(CHICKENS - 1);
  return -0.6f * hw + (0.6f * hw - (-0.6f * hw)) * t;
}

// The fraction is cut off, not rounded: chickens 0 to 7 get 0, 6, 12, 18, 25, 31, 37 and 44.
int32_t WaveSafeboxIntroduction::chickenVariant(int i) {
  const float t = static_cast<float>(i) / static_cast<float>(CHICKENS - 1);
  return static_cast<int32_t>(44.0f * t);
}

// Creates nothing directly; the box comes from the entry method of the stage.
void WaveSafeboxIntroduction::local_createWave() { stages.go(STAGE_SAFEBOX); }

// The base tick goes in as a callback, which leaves its place within the frame to the timeline.
void WaveSafeboxIntroduction::tick(double t, double dt) {
  stages.frame(dt, [&] { OxaBase::tick(t, dt); });
}

// Any child of the enemy layer counts, not just the box. A missing field or layer reads as not
// gone, so the stage waits.
bool WaveSafeboxIntroduction::safeboxGone() {
  GameField* gc = controller();
  return gc && gc->enemyLayer && !gc->enemyLayer->getFirstChild();
}

// Docking is inferred from the satellite layer being empty, so a satellite that leaves it in any
// other way counts too.
bool WaveSafeboxIntroduction::satellitesDocked() {
  GameField* gc = controller();
  return gc && gc->satelliteLayer && !gc->satelliteLayer->getFirstChild();
}

bool WaveSafeboxIntroduction::isFinished() {
  if (state != STAGE_LAST || !Wave::isFinished()) return false;
  // The server ends the wave after its tick of this frame; the clients take the end before
  // theirs and never count the frame, so neither does the server's clock.
  GameField* gc = controller();
  const OxaBase* holding = gc ? gc->getHoldingContainer() : nullptr;
  ServerOnlyBlock only;
  // Takes this frame back off the clock, for example 3.02 s less 0.02 s gives 3 s, and never below
  // zero. It is skipped while the holding container has children. Because of this the query
  // changes state: a further call could subtract another frame.
  if (only.runs() && gc && !(holding && holding->getFirstChild()) && timeInState >= gc->dt) timeInState -= gc->dt;
  return true;
}

void WaveSafeboxIntroduction::serializeState(Packet* packet) {
  // The base state comes first in the packet and the timeline after it; all peers must keep that
  // order.
  Wave::serializeState(packet);
  stages.serialize(packet, "WaveSafeboxIntroduction::serializeState");
}

void WaveSafeboxIntroduction::local_onStateChange() { stages.enter(); }

void WaveSafeboxIntroduction::sendSafebox() {
  GameField* gc = controller();
  // Also guards createSafebox, which uses the field without a check of its own.
  if (!gc) return;
  createSafebox();
  GameField::showTutorialTip(gc, tid::TIPSAFEBOX, "", 5.0);
}

void WaveSafeboxIntroduction::askForDocking() {
  if (GameField* gc = controller()) GameField::showTutorialTip(gc, tid::TIPSATELLITEDOCK, "", 5.0);
}

void WaveSafeboxIntroduction::sendTargets() {
  GameField* gc = controller();
  if (!gc) return;
  // This stage has no delay and no test in the table, so the last stage follows without waiting.
  // The chickens therefore have to be created in this entry, or the wave could find the field
  // empty and end.
  GameField::davePlayerSay(tid::BUBBLETARGETPRACTICE, "", 0.0);
  // The text id is 0 because the tip is passed as finished text, with button and key already
  // filled in.
  GameField::showTutorialTip(gc, 0, satelliteFireTip(), 8.0);
  createChickens();
}

void WaveSafeboxIntroduction::createSafebox() {
  GameField* gc = controller();
  const EdgeRect field = gc->getPlayfieldBounds();
  const float hw = (field.right - field.left) * 0.5f;
  const float hh = (field.top - field.bottom) * 0.5f;
  auto* box = spawn<Safebox>(gc->enemyLayer, [&](Safebox* o) { Safebox::construct(o); });
  // From beyond the left edge near the top, it glides to the middle over eight seconds.
  MoverSequence::placeAt(box->getMoverSequence(), Vector3(hw * 1.1f * -1.1f, hh * 0.9f, 0.0f), 0.0f, nullptr);
  // No lifetime is set and no removal is queued, unlike in WaveSafebox: the next stage waits for
  // the enemy layer to empty, so the box is not sent away here.
  auto* centre = spawn<MoverFixed>(nullptr, [&](MoverFixed* o) { MoverFixed::setPosition(o, 0.0f, 0.0f, 0.0f); });
  Mover::setBlendIn(centre, 3, 0.125f);
  MoverSequence::addMover(box->getMoverSequence(), centre);
}

void WaveSafeboxIntroduction::createChickens() {
  GameField* gc = controller();
  const EdgeRect field = gc->getPlayfieldBounds();
  const float hw = (field.right - field.left) * 0.5f;
  const float hh = (field.top - field.bottom) * 0.5f;
  for (int i = 0; i < CHICKENS; ++i) {
    const float x = chickenX(i, hw);
    Viruvor* chicken =
        wavescript::chicken(gc->enemyLayer, Viruvor::SKIN_STRIPES, chickenVariant(i), Viruvor::EYES_ON_PLAYER);
    MoverSequence* sequence = chicken->getMoverSequence();
    // The start point and the fly-in play once; the random curve then repeats.
    MoverSequence::setFacingMode(sequence, 1);
    MoverSequence::setLoopMode(sequence, 3);
    // Start and fly-in share x, so the chicken comes straight down: for a half height of 400, from
    // 460 to 240.
    MoverSequence::placeAt(sequence, Vector3(x, hh * 1.15f, 0.0f), HALF_PI, nullptr);
    auto* flyIn = spawn<MoverFixed>(nullptr, [&](MoverFixed* o) { MoverFixed::setPosition(o, x, hh * 0.6f, HALF_PI); });
    Mover::setBlendIn(flyIn, 3, 1.0f);
    // The blend takes one second of the two, which leaves the chicken a second at its place in the
    // row.
    Mover::setLifetime(flyIn, 2.0);
    MoverSequence::addMover(sequence, flyIn);
    auto* roam = spawn<MoverRandomCurve>(nullptr, [&](MoverRandomCurve* o) {
      MoverRandomCurve::setup(o, 150.0f, false, -0.8f, 0.8f, 0.8f, 0.0f, 150.0f);
    });
    // Must be added last, since it is the part that repeats.
    MoverSequence::addMover(sequence, roam);
  }
}
