/*
 * Drives the long restaurant scene from one clock: a table fires the dialogue, while cues and
 * spans in tickContents move the camera, the two ships, the portal and its hum. Each flight starts
 * where the ship's previous one ended, so times and end points have to be changed in pairs. The
 * stranger and the portal are created during the scene, and both ships are deleted before it ends,
 * which is why the later steps test the pointers first.
 */
#include "game/cutscenes/CutsceneIntro2.h"

#include <cmath>
#include <numbers>

#include "engine/core/Easing.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"
#include "engine/media/SmoothCamera.h"
#include "engine/media/Sound.h"
#include "engine/media/SoundChannel.h"
#include "game/cutscenes/CutsceneServices.h"
#include "game/cutscenes/CutsceneText.h"
#include "game/cutscenes/LoopChannel.h"
#include "game/cutscenes/scenery/Portal.h"
#include "game/cutscenes/actors/SpaceBurger.h"
#include "game/cutscenes/actors/Spaceship360.h"
#include "game/cutscenes/actors/SpaceshipHensolo360.h"
#include "game/cutscenes/scenery/Sun.h"
#include "text/TextIdsInGame.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Who speaks a line of the dialogue: the hero (bubble to his left) or the stranger.
enum class Voice { Hero, Stranger, Caption };
// A row names its own text, so its position in the table does not matter to the lookup. Two rows
// may share a time, as the hero's line and the caption at 58.75 s do.
struct Line {
  double time;
  Voice voice;
  TextId text;
  double seconds;
};
// The captions and speech of the screen, in the order of their times; the actions around
// them are in the script.
constexpr Line LINES[] = {
    {1.1, Voice::Caption, tid::CUTSCENEINTRO2X1, 3},     {5.1, Voice::Caption, tid::CUTSCENEINTRO2X2, 4},
    {10.1, Voice::Caption, tid::CUTSCENEINTRO2X3, 4},    {21.1, Voice::Caption, tid::CUTSCENEINTRO2X4, 4},
    {29.0, Voice::Caption, tid::CUTSCENEINTRO2X5, 3},    {37.0, Voice::Caption, tid::CUTSCENEINTRO2X6, 5},
    {45.0, Voice::Hero, tid::CUTSCENEINTRO2X7, 4},       {49.0, Voice::Hero, tid::CUTSCENEINTRO2X8, 3},
    {52.0, Voice::Hero, tid::CUTSCENEINTRO2X9, 3},       {55.0, Voice::Hero, tid::CUTSCENEINTRO2X10, 2},
    {57.0, Voice::Hero, tid::CUTSCENEINTRO2X11, 1.75},   {58.75, Voice::Hero, tid::CUTSCENEINTRO2X12, 1.5},
    {58.75, Voice::Caption, tid::CUTSCENEINTRO2X13, 5},  {60.25, Voice::Hero, tid::CUTSCENEINTRO2X14, 1.25},
    {80.5, Voice::Stranger, tid::CUTSCENEINTRO2X15, 1},  {82.5, Voice::Hero, tid::CUTSCENEINTRO2X16, 1},
    {84.5, Voice::Hero, tid::CUTSCENEINTRO2X17, 1},      {86.5, Voice::Stranger, tid::CUTSCENEINTRO2X18, 3},
    {90.5, Voice::Stranger, tid::CUTSCENEINTRO2X19, 3},  {94.5, Voice::Stranger, tid::CUTSCENEINTRO2X20, 3},
    {98.5, Voice::Stranger, tid::CUTSCENEINTRO2X21, 3},  {102.5, Voice::Stranger, tid::CUTSCENEINTRO2X22, 3},
    {106.5, Voice::Stranger, tid::CUTSCENEINTRO2X23, 3}, {110.5, Voice::Hero, tid::CUTSCENEINTRO2X24, 3},
    {114.5, Voice::Hero, tid::CUTSCENEINTRO2X25, 4},     {119.5, Voice::Hero, tid::CUTSCENEINTRO2X26, 3},
    {123.5, Voice::Hero, tid::CUTSCENEINTRO2X27, 3},     {127.5, Voice::Stranger, tid::CUTSCENEINTRO2X28, 1},
    {129.5, Voice::Hero, tid::CUTSCENEINTRO2X29, 3},     {133.5, Voice::Stranger, tid::CUTSCENEINTRO2X30, 3},
    {137.5, Voice::Hero, tid::CUTSCENEINTRO2X31, 3},     {141.5, Voice::Hero, tid::CUTSCENEINTRO2X32, 3},
    {145.5, Voice::Hero, tid::CUTSCENEINTRO2X33, 3},
};

// The fading beeps of the hero's voice as the camera leaves the restaurant.
struct Beep {
  double time;
  float volume;
};
// These follow the full beep at 61.5 s, one second apart.
constexpr Beep FADING_BEEPS[] = {{62.5, 0.75f}, {63.5, 0.5f}, {64.5, 0.25f}, {65.5, 0.125f}, {66.5, 0.0625f}};

}  // namespace

CutsceneIntro2::CutsceneIntro2()
    : humChannel(std::make_unique<SoundChannel>(oxa->pResourceManager->get<Sound>("plasmaMiss"))) {
  const int w = halfW(), h = halfH();
  // The factory may be unset; the scene then runs without stars. Children added later are drawn
  // over earlier ones, so the stars go in first.
  if (cutsceneServices.makeStarfield) pSpriteLayer->addChild(cutsceneServices.makeStarfield(false));
  pSpriteLayer->addChild(
      new Sun(0, 0, 0, 1.5f, 0xFFFFFFFF, oxa->pResourceManager->get<Skin>("godcorona2:0"), 2.0f, 0x80FF8000));
  auto* hero = new Spaceship360();
  hero->thrust.rate = 0.5f;
  hero->updateXform();
  pSpriteLayer->addChild(hero);
  pSpeaker = hero;
  // Nearer the camera by 100 units: drawn larger, its upper half rising from the bottom edge.
  const float d = -camera->position.z;
  // Undoes the perspective on the height. With the camera at z = -500, k is 0.8 and the Earth, 400
  // units away, is magnified 1.25 times, so its centre at -0.8h - 4 appears at -h - 5, just below
  // the bottom edge.
  const float k = (d - 100.0f) / d;
  auto* earth = new Renderable();
  earth->setSkin(oxa->pResourceManager->get<Skin>("earth:0"));
  earth->setPosition(0.0f, -float(h) * k - 4.0f, -100.0f);
  pSpriteLayer->addChild(earth);
  auto* burger = new SpaceBurger();
  burger->setPosition(2.25f * float(w), 0.0f, 0.0f);
  pSpriteLayer->addChild(burger);
  smoothCamera()->jumpTo(float(-2 * w), 0.0f, camera->position.z);
}

CutsceneIntro2::~CutsceneIntro2() { stopLoop(humChannel.get()); }

void CutsceneIntro2::onExit(bool) { stopLoop(humChannel.get()); }

void CutsceneIntro2::tickContents(double t, double dt) {
  const float w = float(halfW());
  auto place = [](CutsceneShip* ship, Vector3 from, Vector3 to, float u, int style) {
    const Vector3 p = blendVectorByStyle(from, to, u, style);
    ship->setPosition(p.x, p.y, p.z);
  };

  if (span(0.0, 45.0) && pSpeaker) {
    // Ends 75 units left of where the camera comes to rest, leaving the burger at 2.25w on the
    // ship's right. The flight at 152.5 s starts from this same point.
    place(pSpeaker, Vector3(0, -50, 0), Vector3(2 * w - 75, -50, 0), progress(t, 0.1, 45.1), 4);
    if (cue(40.0)) pSpeaker->thrust.setTarget(0.25f, 0);
  }
  if (cue(0.1)) panCamera(2 * w, 0, 0, 1, 45.0);
  if (cue(55.0)) panCamera(4 * w, 0, 0, 6, 10.0);
  // Goes through the whole table on each tick without stopping at a hit, since rows with equal
  // times are due together.
  for (const Line& line : LINES) {
    if (!cue(line.time)) continue;
    const std::string text = cutsceneText(line.text);
    if (line.voice == Voice::Caption) showCaption(text, line.seconds);
    else if (line.voice == Voice::Hero) say(text, true, line.seconds);
    else sayAlt(text, false, line.seconds);
  }
  if (cue(61.5)) playSound("speechBeep");
  for (const Beep& beep : FADING_BEEPS) {
    if (!cue(beep.time)) continue;
    SoundChannel channel(oxa->pResourceManager->get<Sound>("speechBeep"));
    // Set before play(), with no slide, so that the beep starts at its reduced loudness.
    channel.setVolume(beep.volume, 0);
    channel.play();
  }
  if (cue(67.5)) {
    portal = new Portal(4.5f * w, 0, 0, 2.0f, 0xFF8000FF, false);
    // Put in just before the hero, so the portal is drawn behind him when he flies into it. The
    // stranger, appended later, also lands in front.
    if (pSpeaker) BasicLink::insertBefore(portal, pSpeaker, pSpriteLayer);
    else pSpriteLayer->addChild(portal);
    // The offset is taken from the view's centre: the camera has rested at 4w since 65 s and the
    // portal is at 4.5w, hence w / 2. At the closing the camera is on the portal and the offset is
    // 0.
    playSoundAt("portalAppear", w / 2, 0, 0, 1.0f);
    humChannel->setFrequency(0.5f, 0);
    // The jump to silence gives the three-second slide its starting point; without it the hum
    // could set in loud.
    humChannel->setVolume(0, 0);
    humChannel->setVolume(1.0f, 3.0);
    humChannel->play();
  }
  if (cue(70.5)) {
    auto* stranger = new SpaceshipHensolo360();
    stranger->thrust.rate = 2.0f;
    stranger->thrust.setValue(0.25f);
    pSpriteLayer->addChild(stranger);
    pSpeakerAlt = stranger;
  }
  if (span(70.5, 75.5) && pSpeakerAlt) {
    const float u = progress(t, 70.5, 75.5);
    place(pSpeakerAlt, Vector3(4.5f * w, 0, 0), Vector3(3.5f * w, 0, 0), u, 3);
    pSpeakerAlt->setScaleXY(easeOut(0, 1, u));
    // Ten and a half turns while growing from nothing, ending at PI: facing left, towards the
    // hero.
    pSpeakerAlt->heading = easeOut(-20 * PI, PI, u);
  }
  if (cue(75.5)) {
    if (pSpeakerAlt) pSpeakerAlt->thrust.setTarget(0.5f, 0);
    panCamera(2.25f * w, 0, 0, 6, 5.0);
    // The camera moves back to 2.25w and leaves the portal far to the right, so the hum goes to
    // that side and sinks. At 150.5 s both are undone as the view returns.
    humChannel->setPan(1.0f, 2.0);
    humChannel->setVolume(0.1f, 5.0);
  }
  if (span(75.5, 80.5) && pSpeakerAlt)
    place(pSpeakerAlt, Vector3(3.5f * w, 0, 0), Vector3(2.75f * w, 0, 0), progress(t, 75.5, 80.5), 6);
  if (cue(80.5) && pSpeakerAlt) pSpeakerAlt->thrust.setTarget(0.25f, 0);
  if (span(149.5, 150.5) && pSpeakerAlt) {
    const float u = progress(t, 149.5, 150.5);
    // A half turn with soft start and stop: u = 0 gives PI, u = 0.5 gives PI / 2, and u = 1 gives
    // 0, facing right towards the portal.
    pSpeakerAlt->heading = PI * (1 - (1 - std::cos(PI * u)) / 2);
  }
  if (cue(150.5)) {
    if (pSpeakerAlt) pSpeakerAlt->thrust.setTarget(0.5f, 0);
    panCamera(4.5f * w, 0, 0, 6, 5.0);
    humChannel->setPan(0, 10.0);
    humChannel->setVolume(1.0f, 10.0);
    if (pSpeaker) pSpeaker->thrust.setTarget(1.0f, 0);
  }
  if (span(150.5, 157.5) && pSpeakerAlt)
    place(pSpeakerAlt, Vector3(2.75f * w, 0, 0), Vector3(4.5f * w, 0, 0), progress(t, 150.5, 157.5), 5);
  if (span(152.5, 159.5) && pSpeaker)
    place(pSpeaker, Vector3(2 * w - 75, -50, 0), Vector3(4.5f * w, 0, 0), progress(t, 152.5, 159.5), 5);
  if (span(157.5, 159.5) && pSpeakerAlt) {
    // Progress over the two seconds after arrival: 0.5 at 158.5 s. The spin starts from heading 0,
    // where the turn at 149.5 s left it, so there is no jump.
    const float q = float(t - 157.5) * 0.5f;
    pSpeakerAlt->setScaleXY(easeOut(1, 0, q));
    pSpeakerAlt->heading = easeOut(0, 4 * PI, q);
  }
  if (cue(159.5)) {
    if (pSpeaker) pSpeaker->thrust.setTarget(0.25f, 0);
    if (pSpeakerAlt) {
      // Unlinked before it is deleted, or the layer would keep a dangling child for the base tick
      // below. The null pointer then switches off the guarded steps.
      BasicLink::remove(pSpeakerAlt, pSpriteLayer);
      delete pSpeakerAlt;
      pSpeakerAlt = nullptr;
    }
  }
  if (span(159.5, 161.5) && pSpeaker) {
    const float q = float(t - 159.5) * 0.5f;
    pSpeaker->setScaleXY(easeOut(1, 0, q));
    pSpeaker->heading = easeOut(0, 4 * PI, q);
  }
  if (cue(161.5)) {
    if (pSpeaker) {
      BasicLink::remove(pSpeaker, pSpriteLayer);
      delete pSpeaker;
      pSpeaker = nullptr;
    }
    if (portal) portal->setState(Portal::CLOSING, 0);
    playSoundAt("portalDisappear", 0, 0, 0, 1.0f);
    // Silent by 162.5 s, a second before the cover starts; the loop itself is stopped on leaving.
    humChannel->setVolume(0, 1.0);
  }
  if (cue(163.5)) setCoverTarget(1.0f);
  if (cue(DONE_TIME)) bDone = true;
  OxaBase::tick(t, dt);
}
