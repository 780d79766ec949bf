#include "game/cutscenes/CutsceneIntro3.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Oxa.h"
#include "engine/media/OxaAudio.h"
#include "engine/media/SmoothCamera.h"
#include "engine/media/SoundStream.h"
#include "game/cutscenes/CutsceneText.h"
#include "game/cutscenes/actors/Spaceship360.h"
#include "text/TextIdsInGame.h"

namespace {


// The course as drawn on a 256-unit sketch: each point P with its handle point Q.
struct CoursePoint {
  int px, py, qx, qy;
};
constexpr CoursePoint COURSE[CutsceneIntro3::PATH_POINTS] = {
    {128, 44, 92, 0},      {8, -70, -24, -71},     {-13, 19, 1, 56},       {63, 64, 84, 51},
    {29, -11, 6, -28},     {-60, -32, -97, -10},   {-94, 52, -78, 82},     {-20, 68, -16, 51},
    {-68, 27, -102, 26},   {-156, 75, -178, 91},   {-219, 60, -208, 33},   {-150, 56, -198, 86},
    {-241, -17, -285, -23}, {-249, 50, -191, 58},  {-209, -21, -239, -32}, {-266, -43, -289, -12},
    {-356, 10, -370, 70},  {-310, 32, -349, -3},   {-267, 63, -218, 31},   {-318, -8, -328, 26},
    {-245, 13, -204, 2},   {-185, 18, -156, -3},   {-174, -57, -202, -24}, {-260, -68, -279, -25},
    {-306, -83, -267, -85}, {-335, -50, -367, -90},
};
constexpr float SKETCH_SCALE = 3.125f;

}  // namespace

CutsceneIntro3::CutsceneIntro3() : Cutscene(true) {
  for (const CoursePoint& c : COURSE)
    flightPath.addPoint(Vector3(float(c.px) * SKETCH_SCALE, float(c.py) * SKETCH_SCALE, 0.0f),
                        Vector3(float(c.qx - c.px) * SKETCH_SCALE, float(c.qy - c.py) * SKETCH_SCALE, 0.0f));
  auto* ship = new Spaceship360();
  ship->heading = std::numbers::pi_v<float>;
  ship->position = Vector3(0.5f * float(halfW()), 70.0f, 0.0f);
  ship->updateXform();
  ship->thrust.setValue(0.25f);
  ship->setScaleXY(0.75f);
  pSpriteLayer->addChild(ship);
  pSpeaker = ship;
  smoothCamera()->jumpTo(float(-2 * halfW()), 0.0f, camera->position.z);
}

CutsceneIntro3::~CutsceneIntro3() = default;

void CutsceneIntro3::tickContents(double t, double dt) {
  constexpr float PI = std::numbers::pi_v<float>;
  if (pSpeaker) {
    // The flight is a function of t alone, eased in and out between 3 and 13 s, backwards
    // along the course; the ship turns all the time.
    const float p = std::clamp((float(t) - 3.0f) / 10.0f, 0.0f, 1.0f);
    const float e = std::sin(p * PI + 3.0f * PI / 2.0f) * 0.5f + 0.5f;
    pSpeaker->heading = float(4.0 * t);
    pSpeaker->setScaleXY(0.25f + 0.75f * std::sin(PI * e));
    flightPath.evaluate(&pSpeaker->position, (1.0f - e) * flightPath.totalLength);
    pSpeaker->updateXform();
  }
  if (cue(6.0)) {
    showCaption(cutsceneText(tid::CUTSCENEINTRO3X1), 4.0);
    panCamera(float(halfW()), 0.0f, 0.0f, 6, 7.0);
  }
  if (cue(14.0)) showCaption(cutsceneText(tid::CUTSCENEINTRO3X2), 5.0);
  if (cue(20.0)) {
    setCoverTarget(1.0f);
    // The slide to 0 stops the stream when it arrives, so a later switch to the same music
    // starts it afresh instead of finding it playing silently.
    OxaAudio* audio = oxa->pOxaAudio;
    if (audio && audio->pMusic) {
      audio->pMusic->setVolume(0.0f, 1.0);
      audio->pMusic = nullptr;
    }
  }
  if (cue(DONE_TIME)) bDone = true;
  OxaBase::tick(t, dt);
}
