/*
 * Plays a long conversation from a table: on each tick tickContents walks EVENTS and carries out
 * the rows whose time has come, so timing and wording change in the table and not in the code.
 * What moves continuously is computed apart from it: arrive flies the ship in until 60 s, the
 * Earth slides past in its own window and TURNS swings the heading. Ship, Earth and camera run on
 * separate timings, so a change to one has to be checked against the others.
 */
#include "game/cutscenes/CutsceneWin2.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Easing.h"
#include "engine/core/Oxa.h"
#include "engine/core/Renderable.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"
#include "engine/media/SmoothCamera.h"
#include "engine/media/SoundStream.h"
#include "game/cutscenes/CutsceneServices.h"
#include "game/cutscenes/CutsceneText.h"
#include "game/cutscenes/actors/SpaceBurger.h"
#include "game/cutscenes/actors/Spaceship360.h"
#include "game/cutscenes/scenery/Sun.h"
#include "text/TextIdsInGame.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// The script's events in its order: a tick that passes several runs them as listed.
enum class Do { CAMERA, CAPTION, SAY, SAY_FLIPPED, WHISTLE, BEEP, BEEP_AT, FADE_MUSIC, DONE };
struct Event {
  double time;
  Do what;
  TextId text = TextId(0);
  double seconds = 0;  // of a line or a camera move; the volume of a beep
  float x = 0;         // a camera move's target, in half screens
  // The style of a camera move, read only for CAMERA rows.
  int style = 0;
};
constexpr Event EVENTS[] = {
    {0.1, Do::CAMERA, TextId(0), 45.0, 2, 1},
    {2.1, Do::CAPTION, tid::CUTSCENEWIN2X1, 3},
    {8.1, Do::CAPTION, tid::CUTSCENEWIN2X2, 3},
    {13.1, Do::SAY, tid::CUTSCENEWIN2X3, 4},
    {16.1, Do::CAPTION, tid::CUTSCENEWIN2X4, 4},
    {21.1, Do::SAY, tid::CUTSCENEWIN2X5, 3},
    {26.1, Do::CAPTION, tid::CUTSCENEWIN2X6, 4},
    {31.1, Do::CAPTION, tid::CUTSCENEWIN2X7, 4},
    {36.1, Do::CAPTION, tid::CUTSCENEWIN2X8, 3},
    {40.1, Do::SAY, tid::CUTSCENEWIN2X9, 3},
    {45.1, Do::CAPTION, tid::CUTSCENEWIN2X10, 4},
    {50.1, Do::SAY_FLIPPED, tid::CUTSCENEWIN2X11, 4},
    {55.1, Do::SAY_FLIPPED, tid::CUTSCENEWIN2X12, 3},
    {60.1, Do::SAY_FLIPPED, tid::CUTSCENEWIN2X13, 3},
    {63.1, Do::SAY_FLIPPED, tid::CUTSCENEWIN2X14, 3},
    {66.1, Do::WHISTLE},
    {67.1, Do::WHISTLE},
    {67.1, Do::CAPTION, tid::CUTSCENEWIN2X15, 3},
    {70.1, Do::SAY_FLIPPED, tid::CUTSCENEWIN2X16, 2},
    {73.1, Do::SAY_FLIPPED, tid::CUTSCENEWIN2X17, 3},
    {77.1, Do::SAY_FLIPPED, tid::CUTSCENEWIN2X18, 3},
    // The order of the opening, word for word.
    {80.1, Do::SAY_FLIPPED, tid::CUTSCENEINTRO2X7, 4},
    {84.1, Do::SAY_FLIPPED, tid::CUTSCENEINTRO2X8, 3},
    {87.1, Do::SAY_FLIPPED, tid::CUTSCENEINTRO2X9, 3},
    {90.1, Do::SAY_FLIPPED, tid::CUTSCENEINTRO2X10, 2},
    {90.1, Do::CAMERA, TextId(0), 10.0, 4, 6},
    {92.1, Do::SAY_FLIPPED, tid::CUTSCENEINTRO2X11, 1.75},
    {93.85, Do::SAY_FLIPPED, tid::CUTSCENEINTRO2X12, 1.5},
    {93.85, Do::CAPTION, tid::CUTSCENEWIN2X19, 4},
    {95.35, Do::SAY_FLIPPED, tid::CUTSCENEINTRO2X14, 1.25},
    // The pilot goes on ordering, fainter and fainter.
    {96.6, Do::BEEP},
    {97.6, Do::BEEP_AT, TextId(0), 0.75},
    {98.6, Do::BEEP_AT, TextId(0), 0.5},
    {99.6, Do::CAPTION, tid::CUTSCENEWIN2X20, 5},
    {99.6, Do::BEEP_AT, TextId(0), 0.25},
    {100.6, Do::BEEP_AT, TextId(0), 0.125},
    {101.6, Do::BEEP_AT, TextId(0), 0.0625},
    {106.6, Do::CAPTION, tid::CUTSCENEWIN2X21, 4},
    {CutsceneWin2::MUSIC_FADE_TIME, Do::FADE_MUSIC},
    {CutsceneWin2::DONE_TIME, Do::DONE},
};

// The looks over the shoulder: half round to face left, then back, each from its whistle.
struct Turn {
  double start;
  bool bBack;
};
// These starts match the two WHISTLE rows in EVENTS and must be changed with them. With turns of
// 0.5 s the ship stays facing left from 66.6 to 67.1 s.
constexpr Turn TURNS[] = {{66.1, false}, {67.1, true}};

}  // namespace

// The camera starts at -3 half widths, on the path of the ship, which comes from -4.5. The ship
// gets no position here: arrive sets it from the first tick past 0. The Earth waits far to the
// right at 4 half widths until its slide at 8.1 s.
CutsceneWin2::CutsceneWin2() {
  const int w = halfW();
  pMusic = oxa->pResourceManager->get<SoundStream>("musicWin");
  if (cutsceneServices.makeStarfield) pSpriteLayer->addChild(cutsceneServices.makeStarfield(false));
  pSpriteLayer->addChild(
      new Sun(0, 0, 0, 1.5f, 0xFFFFFFFFu, oxa->pResourceManager->get<Skin>("godcorona2:0"), 2.0f, 0x80FF8000u));
  auto* ship = new Spaceship360();
  // A change of thrust takes ten seconds; it starts at full.
  ship->thrust.rate = 0.1f;
  ship->thrust.setValue(1.0f);
  pSpeaker = ship;
  earth = picture("earth:0", 4.0f * float(w), 0, 0);
  earth->setScaleXY(1.25f);
  earth->updateXform();
  pSpriteLayer->addChild(earth);
  pSpriteLayer->addChild(ship);
  auto* burger = new SpaceBurger();
  burger->setPosition(2.25f * float(w), 0, 0);
  burger->updateXform();
  pSpriteLayer->addChild(burger);
  smoothCamera()->jumpTo(float(-3 * w), 0.0f, camera->position.z);
}

CutsceneWin2::~CutsceneWin2() = default;

void CutsceneWin2::arrive(double t) {
  const float w = float(halfW());
  // On the single-precision clock.
  const float ft = float(t);
  // The journey takes 60 s, so at 30.1 s p is 0.5. Ticks before 0.1 s give a slightly negative p,
  // which the clamp below holds at the start.
  const float p = (ft - 0.1f) / (60.1f - 0.1f);
  const float b = inverseLerpClamped(0.1f, 50.1f, ft);
  const Vector3 base =
      blendVectorByStyle(Vector3(-4.5f * w, -50, 0), Vector3(2 * w - 75, -50, 0), std::clamp(p, 0.0f, 1.0f), 4);
  // It bobs with a swing that grows and shrinks back to nothing at 50.1 s, and rocks less and
  // less until then.
  pSpeaker->setPosition(base.x, base.y + 100 * std::sin(PI * b) * std::cos(ft), base.z);
  // At 25.1 s b is 0.5: the swing above is at its widest, up to 100 units either way, while the
  // rocking here is down to at most 0.1 radians. From 50.1 s b stays at 1 and both are gone.
  pSpeaker->rotation.z = -0.2f * std::sin(ft) * (1 - b);
  pSpeaker->updateXform();
  // The ten-second change begun here settles as the arrival ends at 60 s.
  if (cue(50.0)) pSpeaker->thrust.setTarget(0.25f, 0);
}

void CutsceneWin2::tickContents(double t, double dt) {
  const float w = float(halfW()), h = float(halfH());
  if (t > 0 && t < ARRIVAL_END && pSpeaker) arrive(t);
  // The Earth moves left while the camera pans right, so it crosses the view faster than either
  // moves.
  if (span(8.1, 28.1)) place(earth, Vector3(w, -4 - h, 0), Vector3(-w, -4 - h, 0), progress(t, 8.1, 28.1), 1);
  for (const Turn& turn : TURNS)
    if (span(turn.start, turn.start + TURN_SECONDS)) {
      const float u = progress(t, turn.start, turn.start + TURN_SECONDS);
      pSpeaker->heading = PI * (turn.bBack ? 1 - u : u);
    }
  for (const Event& e : EVENTS) {
    // Rows that share a time, such as the line and the camera move at 90.1 s, run on the same
    // tick.
    if (!cue(e.time)) continue;
    switch (e.what) {
      case Do::CAMERA: panCamera(e.x * w, 0, 0, e.style, e.seconds); break;
      case Do::CAPTION: showCaption(cutsceneText(e.text), e.seconds); break;
      case Do::SAY: say(cutsceneText(e.text), false, e.seconds); break;
      case Do::SAY_FLIPPED: say(cutsceneText(e.text), true, e.seconds); break;
      case Do::WHISTLE: playSound("whistle"); break;
      case Do::BEEP: playSound("speechBeep"); break;
      // The row's seconds field is the volume here, falling from 0.75 to 0.0625 over the five
      // beeps.
      case Do::BEEP_AT: playSoundWith("speechBeep", float(e.seconds), 1.0f); break;
      case Do::FADE_MUSIC: fadeMusic(); break;
      case Do::DONE: bDone = true; break;
    }
  }
  OxaBase::tick(t, dt);
}
