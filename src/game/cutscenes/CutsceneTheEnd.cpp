/*
 * Shows the closing sequence at one fixed spot: a line of text, then the title logo, then the
 * credits, each created when its cue fires and handed over as a child. No pointers to them are
 * kept, so all their timing has to be set on creation. The logo and the credits come from hooks
 * and are left out where these are null, while the scene still runs to its end time.
 */
#include "game/cutscenes/CutsceneTheEnd.h"

#include "engine/core/Oxa.h"
#include "engine/core/Renderable.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/FontQuad.h"
#include "engine/media/SmoothCamera.h"
#include "engine/media/SoundStream.h"
#include "engine/media/SpriteDrawable.h"
#include "game/cutscenes/CutsceneServices.h"
#include "game/cutscenes/CutsceneText.h"
#include "text/TextId.h"

namespace {

// The font's default layout with the line centred on its height as well.
constexpr int PRESENTED_LAYOUT = 0x15;

}  // namespace

CutsceneTheEnd::CutsceneTheEnd() {
  pMusic = oxa->pResourceManager->get<SoundStream>("musicTheme");
  if (cutsceneServices.makeStarfield) pSpriteLayer->addChild(cutsceneServices.makeStarfield(false));
  // Two screen widths to the right of the origin; tickContents works out the same x for the line
  // and the logo, which centres both in the view.
  smoothCamera()->jumpTo(float(4 * halfW()), 0.0f, camera->position.z);
}

CutsceneTheEnd::~CutsceneTheEnd() = default;

void CutsceneTheEnd::tickContents(double t, double dt) {
  const float x = float(4 * halfW());
  if (cue(PRESENTED_TIME)) {
    auto* line = new SpriteDrawable(x, 0, 0, cutsceneText(tid::OQPRESENTED),
                                    oxa->pResourceManager->get<FontQuad>("fontMedium"), 0xFFFFFFFFu);
    line->layoutFlags = PRESENTED_LAYOUT;
    line->duration = 3.0;
    line->fadeIn = 0.5;
    line->fadeOut = 0.5;
    line->bShadow = false;
    pSpriteLayer->addChild(line);
  }
  // Ten seconds with a one-second fade at either end. The logo removes itself afterwards, so
  // nothing here has to clear it away.
  if (cue(LOGO_TIME) && cutsceneServices.makeTitleLogo)
    pSpriteLayer->addChild(cutsceneServices.makeTitleLogo(x, 0, 0, 10.0, 1.0, 1.0));
  // After the sprite layer and the captions: ticked and drawn with the scene, through its own
  // camera.
  if (cue(CREDITS_TIME) && cutsceneServices.makeClosingCredits) addChild(cutsceneServices.makeClosingCredits());
  // Tied to the clock alone: the scene doesn't ask the credits whether they have finished, so
  // DONE_TIME has to leave room for them.
  if (cue(DONE_TIME)) bDone = true;
  OxaBase::tick(t, dt);
}
