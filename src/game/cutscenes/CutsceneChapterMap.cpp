/*
 * Builds a Bezier track, places the planets by their distance along it and flies the ship by
 * changing one number, shipDistance, which pointAt turns into a position and heading each tick.
 * The constructor prepares a single leg, and onStateChange then steps through flight, closing and
 * end, each state setting the delay before the next. Ladder, markers, labels, ship and camera all
 * take their places from the same path, so a change to the track moves them together.
 */
#include "game/cutscenes/CutsceneChapterMap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/FontQuad.h"
#include "engine/media/Skin.h"
#include "engine/media/SmoothCamera.h"
#include "engine/media/SpriteDrawable.h"
#include "game/app/GameState.h"
#include "game/cutscenes/CutsceneText.h"
#include "game/cutscenes/actors/CutsceneShip.h"
#include "game/cutscenes/scenery/Ladder.h"
#include "game/cutscenes/actors/Spaceship360.h"
#include "text/TextIdsInGame.h"

namespace {

// The handle is an offset from its point. Segment 0 leaves (400, 134.375) towards (315.625,
// 28.125) and comes into (271.875, -215.625) from (209.375, -162.5).
struct TrackPoint {
  float x, y, hx, hy;
};
// Each segment runs from point i through i + handle i and i+1 - handle i+1 to point i+1.
constexpr TrackPoint TRACK[CutsceneChapterMap::TRACK_POINTS] = {
    {400, 134.375f, -84.375f, -106.25f},      {271.875f, -215.625f, 62.5f, -53.125f},
    {578.125f, -56.25f, 109.375f, 115.625f},  {393.75f, -9.375f, -281.25f, -246.875f},
    {-31.25f, 3.125f, 121.875f, 218.75f},     {359.375f, 259.375f, 143.75f, 0},
    {784.375f, 215.625f, 146.875f, 103.125f}, {965.625f, -78.125f, -125, -128.125f},
    {728.125f, -78.125f, 137.5f, 231.25f},    {1090.625f, 106.25f, -87.5f, -228.125f},
    {1062.5f, -234.375f, -100, -68.75f},      {834.375f, 9.375f, -112.5f, 12.5f},
    {493.75f, -209.375f, -171.875f, -150},    {121.875f, -87.5f, 50, 153.125f},
    {168.75f, 184.375f, -56.25f, 78.125f},    {-209.375f, 187.5f, -137.5f, -93.75f},
    {-534.375f, 87.5f, -121.875f, 15.625f},   {-828.125f, 15.625f, 146.875f, -162.5f},
    {-946.875f, -53.125f, 34.375f, -93.75f},  {-1046.875f, -156.25f, -43.75f, -46.875f},
};
// Along the track; the last planet lies at its end.
constexpr float PLANET_DISTANCE[CutsceneChapterMap::PLANETS - 1] = {0,    198,  458,  729,  1108, 1207,
                                                                   1862, 4340, 5916, 6664, 7440};
constexpr uint32_t MAP_COLOUR = 0xFFFFCC00;

// Prefers the font the game state already holds and falls back on the resource manager when there
// is no game state or it has no such font.
FontQuad* outlineFont() {
  if (gameState && gameState->pFontSmallOutline) return gameState->pFontSmallOutline;
  return oxa->pResourceManager->get<FontQuad>("fontSmallOutline");
}

}  // namespace

// The clamp keeps leg + 1 a valid planet index: at most 10 + 1 = 11, the last of the 12.
CutsceneChapterMap::CutsceneChapterMap(int leg_, bool bSpinning_, SoundStream* music)
    : Cutscene(true), bSpinning(bSpinning_), leg(std::clamp(leg_, 0, LAST_LEG)) {
  pMusic = music;
  for (const TrackPoint& p : TRACK) mapPath.addPoint(Vector3(p.x, p.y, 0), Vector3(p.hx, p.hy, 0));
  std::copy(std::begin(PLANET_DISTANCE), std::end(PLANET_DISTANCE), planetDistance);
  // The table holds eleven distances; the twelfth is the track's full length, known only after the
  // points have been added above.
  planetDistance[PLANETS - 1] = mapPath.totalLength;
  shipDistance.setValue(planetDistance[leg]);
  // The target is set now, but the value stays put until tickContents ticks it in FLYING. For leg
  // 2 the ship goes from 458 to 729.
  shipDistance.setTarget(planetDistance[leg + 1], 0);
  smoothCamera()->jumpTo(cameraXFor(pointAt(shipDistance.value).x), 0, camera->position.z);
  pLadder = new Ladder();
  pLadder->bSkipVisibility = true;
  pSpriteLayer->addChild(pLadder);
  Skin* marker = oxa->pResourceManager->get<Skin>("mapMarker:0");
  for (int i = 0; i < PLANETS; ++i) {
    // For leg 3, planets 0 to 4 and planet 11 get a marker, while 5 to 10 are left out.
    if (i > leg + 1 && i != PLANETS - 1) continue;
    auto* m = new Renderable();
    m->setSkin(marker);
    m->color = MAP_COLOUR;
    const Vector3 p = pointAt(planetDistance[i]);
    m->setPosition(p.x, p.y, 0);
    m->updateXform();
    pSpriteLayer->addChild(m);
  }
  auto* ship = new Spaceship360();
  ship->setScaleXY(0.75f);
  pSpriteLayer->addChild(ship);
  pSpeaker = ship;
  auto label = [this](TextId text, float distance) {
    const Vector3 p = pointAt(distance);
    auto* s = new SpriteDrawable(std::trunc(p.x), std::trunc(p.y) + 10, 0, cutsceneText(text), outlineFont(), MAP_COLOUR);
    s->bShadow = false;
    s->layoutFlags = 0x24;
    addChild(s);
  };
  // The names need consecutive ids from PLANETNAME0 on. The loop stops at leg, so the planet being
  // flown to has a marker but no name, unless it is the last one, which is labelled below.
  for (int i = 0; i <= leg; ++i) label(TextId(tid::PLANETNAME0 + i), planetDistance[i]);
  label(tid::SOLARSYSTEM, planetDistance[PLANETS - 1]);
  setState(FLYING, 4.0);
}

CutsceneChapterMap::~CutsceneChapterMap() = default;

Vector3 CutsceneChapterMap::pointAt(float distance, float* heading) const {
  Vector3 p;
  mapPath.evaluate(&p, distance, heading);
  return p;
}

// An x of 965.625 gives 800, and 271.875 gives 271.
float CutsceneChapterMap::cameraXFor(float x) { return std::trunc(std::clamp(x, -CAMERA_REACH, CAMERA_REACH)); }

void CutsceneChapterMap::onStateChange() {
  switch (state) {
    case FLYING:
      panCamera(cameraXFor(pointAt(planetDistance[leg + 1]).x), 0, 0, 6, 8.0);
      // Covers the 8 s flight and the 2 s rest after it, so the ship has arrived before the cover
      // starts to close.
      setState(CLOSING, 10.0);
      break;
    case CLOSING:
      setCoverTarget(1.0f);
      setState(ENDED, 2.0);
      break;
    case ENDED:
      bDone = true;
      break;
    default:
      break;
  }
}

void CutsceneChapterMap::tickContents(double t, double dt) {
  // Ticked in FLYING alone, so the ship holds its start during the first rest and its end while
  // the scene closes.
  if (state == FLYING) shipDistance.tick(t, dt);
  pLadder->layout(&mapPath, shipDistance.value);
  float heading = 0;
  const Vector3 p = pointAt(shipDistance.value, &heading);
  if (pSpeaker) {
    pSpeaker->setPosition(p.x, p.y, p.z);
    pSpeaker->updateXform();
    // Spinning ignores the track's direction and turns the ship by 8 radians a second, a little
    // over one turn.
    pSpeaker->heading = bSpinning ? float(8 * t) : heading;
    const float u = std::clamp(shipDistance.progress, 0.0f, 1.0f);
    // A parabola over the flight: 0.25 at both ends, 1 halfway, and 0.8125 at u = 0.25.
    pSpeaker->thrust.setValue(0.25f + 0.75f * 4 * u * (1 - u));
  }
  OxaBase::tick(t, dt);
}
