/*
 * Runs a timed scene: the constructor lays out stars, sun, bubble layer and burgers, and
 * tickContents then follows one script in which cue fires single events and span drives motion
 * over a stretch of time. The droid and the bubbles are made on their cues, so the later steps
 * that move the droid test it for null. Positions are mostly given in half screen widths, so the
 * layout follows the screen size. The base tick comes last, once the anchors for the frame are
 * set.
 */
#include "game/cutscenes/CutsceneBurgerHQ.h"

#include <cstdint>
#include <iterator>
#include <numbers>

#include "engine/core/Easing.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"
#include "engine/media/SmoothCamera.h"
#include "engine/media/Sound.h"
#include "engine/media/SoundChannel.h"
#include "game/cutscenes/CutsceneServices.h"
#include "game/cutscenes/CutsceneText.h"
#include "game/cutscenes/LoopChannel.h"
#include "game/cutscenes/PortalArrival.h"
#include "game/cutscenes/actors/DroidCutscene.h"
#include "game/cutscenes/actors/FoodBubbleSprite.h"
#include "game/cutscenes/actors/SpaceBurger.h"
#include "game/cutscenes/scenery/Sun.h"
#include "text/TextIdsInGame.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// CUTSCENEBURGERHQ1 onwards, one row per text in the order of their ids; the ship's bubbles all
// open to its left.
using S = Cutscene::Speaker;
constexpr Cutscene::SpokenLine LINES[] = {
    {8.1, S::SHIP_FLIPPED, 3},  {12.1, S::SHIP_FLIPPED, 3}, {23.1, S::SHIP_FLIPPED, 3}, {27.1, S::CAPTION, 4},
    {32.1, S::CAPTION, 4},      {37.1, S::CAPTION, 4},      {42.1, S::SHIP_FLIPPED, 3}, {46.1, S::SHIP_FLIPPED, 4},
    {51.1, S::SHIP_FLIPPED, 4}, {56.1, S::SHIP_FLIPPED, 4}, {61.1, S::SHIP_FLIPPED, 2}, {64.1, S::CAPTION, 2},
    {67.1, S::CAPTION, 4},      {73.1, S::CAPTION, 4},      {78.1, S::SHIP_FLIPPED, 2}, {81.1, S::CAPTION, 4},
    {86.1, S::CAPTION, 4},      {91.1, S::CAPTION, 4},      {96.1, S::CAPTION, 4},      {103.1, S::CAPTION, 3},
    {127.1, S::CAPTION, 3},
};
// Rows pair with text ids by position alone, so a row added or dropped would shift the later texts
// onto wrong times. This catches a wrong count, not a wrong order.
static_assert(std::size(LINES) == 21);

// The burgers in store, in half screens from the origin, the nearer ones larger and brighter.
struct Burger {
  float x, y;  // times w and h
  float scale, roll;
  uint32_t colour;
};
// With w = 400 and h = 300 the second row lands at (800, -150), tilted by about -5.6 degrees.
constexpr Burger BURGERS[] = {
    {0, 0, 1, 0, 0xFFFFFFFFu},
    {2, -0.5f, 1, -PI / 32, 0xFFFFFFFFu},
    {3.5f, -1, 1.5f, PI / 64, 0xFFFFFFFFu},
    {2.75f, -0.25f, 0.65f, PI / 32, 0xFFDDDDDDu},
    {2.5f, 0.5f, 0.75f, PI / 16, 0xFFDDDDDDu},
    {1.75f, 0.75f, 0.5f, -PI / 32, 0xFFBBBBBBu},
    {3, 1, 0.4f, PI / 64, 0xFF808080u},
};

// The droid's looks as it arrives, rises beside its bubbles and leaves.
constexpr const char* DROID_LOOKS[] = {"droidCutscene:0", "droidCutscene:1", "droidCutscene:2"};
// The look indexes DROID_LOOKS without a range check, so it must be 0, 1 or 2.
Skin* droidSkin(size_t look) { return oxa->pResourceManager->get<Skin>(DROID_LOOKS[look]); }

}  // namespace

CutsceneBurgerHQ::CutsceneBurgerHQ()
    : humChannel(std::make_unique<SoundChannel>(oxa->pResourceManager->get<Sound>("plasmaMiss"))) {
  const int w = halfW(), h = halfH();
  // The starfield factory may be unset; the scene then goes without stars.
  if (cutsceneServices.makeStarfield) {
    Starfield* stars = cutsceneServices.makeStarfield(false);
    stars->setStyle(3);
    pSpriteLayer->addChild(stars);
  }
  pSpriteLayer->addChild(new Sun(float(-5 * w), 0, 0, 2.0f, 0xFFFFFFFFu,
                                 oxa->pResourceManager->get<Skin>("godcorona1:0"), 4.0f, 0xFF00FF00u));
  // Holds food bubbles and nothing else, because driftBubbles casts each child to
  // FoodBubbleSprite. It also marks the place in the child order where the droid is inserted
  // later.
  bubbleLayer = new OxaBase();
  pSpriteLayer->addChild(bubbleLayer);
  for (const Burger& b : BURGERS) {
    auto* burger = new SpaceBurger();
    burger->setPosition(b.x * float(w), b.y * float(h), 0);
    burger->rotation.z = b.roll;
    burger->color = b.colour;
    burger->setScaleXY(b.scale);
    pSpriteLayer->addChild(burger);
  }
  smoothCamera()->jumpTo(float(-3 * w), 0.0f, camera->position.z);
}

// Stopped here as well as in onExit, so a scene destroyed without being left first does not leave
// the hum running.
CutsceneBurgerHQ::~CutsceneBurgerHQ() { stopLoop(humChannel.get()); }

void CutsceneBurgerHQ::onExit(bool) { stopLoop(humChannel.get()); }

// Moves each live bubble by the tick's share of BUBBLE_SPEED, 3 units for a dt of 0.02. A bubble
// past x = 0 is only marked, so the list stays whole while it is walked.
void CutsceneBurgerHQ::driftBubbles(double dt) {
  for (OxaBase* o = bubbleLayer->getFirstChild(); o; o = static_cast<OxaBase*>(o->next)) {
    auto* bubble = static_cast<FoodBubbleSprite*>(o);
    // A marked bubble can still be in the list; skipping it keeps it from popping twice.
    if (bubble->bDeleted) continue;
    bubble->anchor.x -= BUBBLE_SPEED * float(dt);
    if (bubble->anchor.x < 0) {
      // Gone with the layer's next tick, a pop at its own pitch each.
      bubble->bDeleted = true;
      oxa->pResourceManager->get<Sound>("bubblePop")->playWithPitch(1.0f + 0.5f * gameRandomFraction());
    }
  }
}

void CutsceneBurgerHQ::tickContents(double t, double dt) {
  const float w = float(halfW());
  // Out of a blue portal, spinning, to just left of the first burger.
  runPortalArrival(*this, {Vector3(-3 * w, 0, 0), 0xFF0080FFu, Vector3(-0.5f * w, -50, 0), -0.25f * w}, portal, *humChannel);
  sayLinesDue(LINES, tid::CUTSCENEBURGERHQ1);
  // A look over the burgers in store and back.
  if (cue(16.1)) panCamera(2.5f * w, 0, 0, 6, 3.0);
  if (cue(20.1)) panCamera(-0.25f * w, 0, 0, 6, 3.0);
  // The supply droid, behind the bubbles and the burgers.
  if (cue(DROID_TIME)) {
    panCamera(0.5f * w, 0, 0, 6, 3.0);
    droid = new DroidCutscene();
    droid->setSkin(droidSkin(0));
    BasicLink::insertBefore(droid, bubbleLayer, pSpriteLayer);
    // Waits far to the right until the span at 110.1 puts it at 1.6 w. The pan has then brought
    // the camera to 0.5 w, with the right edge of the view at 1.5 w.
    droid->anchor = Vector3(4 * w, 0, 0);
  }
  if (span(110.1, 115.1) && droid)
    droid->anchor = blendVectorByStyle(Vector3(1.6f * w, -50, 0), Vector3(0.5f * w, -50, 0), progress(t, 110.1, 115.1), 3);
  if (cue(BUBBLES_TIME))
    for (int i = 0; i < BUBBLE_COUNT; ++i) {
      auto* bubble = new FoodBubbleSprite();
      // The row trails off to the right, the last bubble 31 * 50 = 1550 units behind the first.
      // With w = 400 the first reaches x = 0 after about 4.3 s and the last after about 14.6 s.
      bubble->anchor = Vector3(1.6f * w + BUBBLE_SPACING * float(i), -50, 0);
      bubbleLayer->addChild(bubble);
    }
  // Comes after the cue that makes the bubbles, so they drift from their first tick. The end lies
  // past DONE_TIME, so the drift lasts as long as the scene.
  if (span(BUBBLES_TIME, 142.1)) driftBubbles(dt);
  if (cue(115.1) && droid) droid->setSkin(droidSkin(1));
  // Starts where the slide before it ended, at 0.5 w and -50, so the droid does not jump.
  if (span(115.1, 118.1) && droid)
    droid->anchor = blendVectorByStyle(Vector3(0.5f * w, -50, 0), Vector3(0.5f * w, 50, 0), progress(t, 115.1, 118.1), 6);
  if (cue(120.1)) panCamera(0, 0, 0, 6, 3.0);
  if (cue(125.1) && droid) droid->setSkin(droidSkin(2));
  if (span(125.1, 130.1) && droid)
    droid->anchor = blendVectorByStyle(Vector3(0.5f * w, 50, 0), Vector3(1.6f * w, 50, 0), progress(t, 125.1, 130.1), 2);
  // Two seconds ahead of DONE_TIME, which leaves the cover and the music time to fade before the
  // scene reports itself done.
  if (cue(COVER_TIME)) coverAndFadeMusic();
  if (cue(DONE_TIME)) bDone = true;
  OxaBase::tick(t, dt);
}
