/*
 * Builds one wide panorama and lets the camera travel along it from left to right, past suns,
 * planet and station to the egg cannon among its chickens. Nearly everything is placed in the
 * constructor, where the order of adding decides what covers what; tickContents adds just the pan,
 * the captions and a late portal with its hum. That hum loops on the scene's own channel, so both
 * ways out stop it.
 */
#include "game/cutscenes/CutsceneIntro4.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"
#include "engine/media/SmoothCamera.h"
#include "engine/media/Sound.h"
#include "engine/media/SoundChannel.h"
#include "engine/media/SoundStream.h"
#include "game/cutscenes/CutsceneServices.h"
#include "game/cutscenes/CutsceneText.h"
#include "game/cutscenes/LoopChannel.h"
#include "game/cutscenes/scenery/Portal.h"
#include "game/cutscenes/scenery/Sun.h"
#include "game/cutscenes/actors/ViruvorPuppet.h"
#include "text/TextIdsInGame.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;

struct SunRow {
  float x, y;  // y above h/2
  float scale;
  uint32_t colour;
  const char* corona;
  float coronaScale;
  uint32_t coronaColour;
};
constexpr SunRow SUNS[] = {
    {110, 50, 0.35f, 0xFFCC60CC, "godcorona1:0", 0.5f, 0x80CC0000},
    {0, 0, 1.5f, 0xFFFFFFFF, "godcorona2:0", 2.0f, 0x80FF4000},
};

// A flock of chickens on a ring that tightens as it goes: the first ones lie wide and small,
// the later ones nearer the centre, larger and drawn over the earlier ones.
void addFlock(OxaBase* layer, int count, float cx, float cy, float outer, float inner, float scale0, float scaleGrowth) {
  for (int i = 0; i < count; ++i) {
    const float u = float(i) / float(count);
    const float a = 2.0f * PI * float(gameRandom()) / 65536.0f;
    // Despite its name, inner is the amount taken off the radius, not the inner radius. The first
    // flock goes from 200 at u = 0 to 110 at u = 0.5 and stays above 20, because u never reaches
    // 1.
    const float R = outer - inner * u;
    auto* chicken = new ViruvorPuppet(cx + R * std::cos(a), cy + R * std::sin(a), 0);
    chicken->setScaleXY(scale0 + scaleGrowth * u);
    // Tilts by up to 22.5 degrees either way. Each chicken takes two draws, angle before tilt, so
    // another draw in between would change the whole flock's layout.
    chicken->rotation.z = (float(gameRandom()) / 65536.0f) * PI / 4.0f - PI / 8.0f;
    chicken->updateXform();
    layer->addChild(chicken);
  }
}

}  // namespace

CutsceneIntro4::CutsceneIntro4()
    : humChannel(std::make_unique<SoundChannel>(oxa->pResourceManager->get<Sound>("plasmaMiss"))) {
  const int w = halfW(), h = halfH();
  pMusic = oxa->pResourceManager->get<SoundStream>("musicEggCannon");
  if (cutsceneServices.makeStarfield) {
    Renderable* stars = cutsceneServices.makeStarfield(false);
    stars->setScaleXY(0.5f);
    pSpriteLayer->addChild(stars);
  }
  for (const SunRow& s : SUNS)
    pSpriteLayer->addChild(new Sun(s.x, float(h / 2) + s.y, 0, s.scale, s.colour,
                                   oxa->pResourceManager->get<Skin>(s.corona), s.coronaScale, s.coronaColour));
  pSpriteLayer->addChild(picture("deathstar:0", float(w), 0, 0));
  // Nearer the camera by 100 units: mirrored, and at the camera's depth exactly its picture's size.
  const float z = camera->position.z;
  // With the camera at z = -500, f is 0.8; the planet at depth -100 is magnified 500 / 400 = 1.25
  // times, and 0.8 * 1.25 = 1. The minus on the x scale does the mirroring.
  const float f = (z + 100.0f) / z;
  Renderable* planet = picture("planets:1", -1.15f * float(w) / f, -0.75f * float(h) * f, -100.0f);
  planet->scale = Vector3(-f, f, f);
  planet->updateXform();
  pSpriteLayer->addChild(planet);
  // Added before the cannon's two pictures and so drawn behind them; the second flock follows them
  // and covers them, which sets the cannon in the midst of the birds.
  addFlock(pSpriteLayer, FIRST_FLOCK, 4.5f * float(w) - 250.0f, 200.0f, 200.0f, 180.0f, 0.4f, 0.4f);
  pSpriteLayer->addChild(picture("eggCannonCutscene:0", 4.5f * float(w), 0, 0));
  pSpriteLayer->addChild(picture("eggCannonCutscene:1", 4.5f * float(w), 0, 0));
  addFlock(pSpriteLayer, SECOND_FLOCK, 4.5f * float(w) + 150.0f, 100.0f, 250.0f, 225.0f, 0.7f, 0.3f);
  smoothCamera()->jumpTo(float(-2 * w), 0.0f, camera->position.z);
}

CutsceneIntro4::~CutsceneIntro4() { stopLoop(humChannel.get()); }

void CutsceneIntro4::onExit(bool) { stopLoop(humChannel.get()); }

void CutsceneIntro4::tickContents(double t, double dt) {
  const float w = float(halfW());
  if (cue(0.1)) panCamera(4 * w, 0, 0, 6, 20.0);
  if (cue(1.1)) showCaption(cutsceneText(tid::CUTSCENEINTRO4X1), 3.0);
  if (cue(17.1)) showCaption(cutsceneText(tid::CUTSCENEINTRO4X2), 4.0);
  if (cue(25.1)) {
    // The pan ended at 4w at 20.1 s, so the portal opens 50 units left of the view's centre. Added
    // last, it is drawn over the rest of the layer.
    portal = new Portal(4 * w - 50, 0, 0, 0.5f, 0xFF8000FF, true);
    pSpriteLayer->addChild(portal);
    playSoundAt("portalAppear", 0, 0, 0, 1.0f);
    humChannel->setFrequency(0.5f, 0);
    humChannel->setVolume(0, 0);
    humChannel->setVolume(0.5f, 3.0);
    humChannel->play();
  }
  if (cue(30.1)) {
    setCoverTarget(1.0f);
    // Fades along with the picture; the channel is stopped only on leaving the scene.
    humChannel->setVolume(0, 1.0);
  }
  if (cue(DONE_TIME)) bDone = true;
  OxaBase::tick(t, dt);
}
