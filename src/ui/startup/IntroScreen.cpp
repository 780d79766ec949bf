/*
 * Runs a timeline: tickContents compares the frame's time with fixed marks and appends the texts,
 * the logo and the story as children when each is reached. The story's own progress can pull
 * closeAt forward; at closeAt the wipe starts to cover the screen, and two seconds later bDone
 * ends it.
 */
#include "ui/startup/IntroScreen.h"

#include <initializer_list>

#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/FontQuad.h"
#include "ui/UiState.h"
#include "engine/media/SpriteDrawable.h"
#include "text/Language.h"
#include "ui/widgets/ContextManager.h"
#include "ui/startup/CreditsScreen.h"
#include "ui/widgets/SpiralWipe.h"
#include "ui/widgets/TitleLogo.h"

namespace {
FontQuad* findFont(const char* name) { return oxa->pResourceManager->get<FontQuad>(name); }

std::string text(TextId id) { return oxa->pLanguage->getText(id); }

// The screen host's transition; absent only while no host runs the screens.
SpiralWipe* wipe() { return uiState && uiState->pContextManager ? uiState->pContextManager->spiralWipe : nullptr; }

bool crosses(double t, double dt, double mark) { return t - dt < mark && mark <= t; }

SpriteDrawable* timedText(float y, TextId id, const char* font, uint32_t colour, int layout, double duration,
                          double fadeIn, double fadeOut) {
  SpriteDrawable* s = new SpriteDrawable(0.0f, y, 0.0f, text(id), findFont(font), colour);
  s->layoutFlags = layout;
  s->duration = duration;
  s->fadeIn = fadeIn;
  s->fadeOut = fadeOut;
  s->bShadow = false;
  return s;
}
}  // namespace

IntroScreen::IntroScreen(Context* backdrop) {
  bDeleteWhenDone = true;
  bSkippable = true;
  bShowPointer = false;
  background = backdrop;
}

void IntroScreen::onEnter(bool) {
  // Both value and target are set, so the cover does not have to build up first.
  if (SpiralWipe* w = wipe()) w->value = w->target = 1.0f;
}

void IntroScreen::addStory(CreditsScreen* s) {
  using namespace tid;
  const std::initializer_list<TextId> paragraphs[] = {
      {INTRO21, INTRO22},
      {INTRO33, INTRO34, INTRO35, INTRO36},
      {INTRO41, INTRO42, INTRO43, INTRO44},
      {INTRO51, INTRO52, INTRO53, INTRO54, INTRO55, INTRO56},
      {INTRO61, INTRO62, INTRO63, INTRO64, INTRO65},
      {INTRO71},
  };
  s->addHeading(text(INTRO11));
  for (const auto& paragraph : paragraphs) {
    s->addEntry("", "");  // a blank line before each paragraph
    for (TextId id : paragraph) s->addEntry(text(id), "");
  }
}

void IntroScreen::tickContents(double t, double step) {
  if (crosses(t, step, PRESENTS_AT))
    BasicLink::append(timedText(0.0f, tid::OQPRESENTS, "fontMedium", 0xFFFFFFFF, 0x15, 3.0, 0.5, 0.5), this);
  if (crosses(t, step, LOGO_AT)) {
    TitleLogo* logo = new TitleLogo();
    logo->duration = 10.0;
    logo->fadeIn = 1.0;
    logo->fadeOut = 1.0;
    BasicLink::append(logo, this);
    // 10 above the bottom edge, standing on its anchor.
    BasicLink::append(timedText(-290.0f, tid::COPYRIGHT, "fontSmall", 0xC0FFFFFF, 0x24, 4.0, 1.0, 0.5), this);
  }
  if (crosses(t, step, STORY_AT)) {
    story = new CreditsScreen();
    addStory(story);
    BasicLink::append(story, this);
  }
  // Read before the story moves on in this frame: the rows the last frame left past the top.
  if (story && closeAt == CLOSE_AT && t < CLOSE_AT && story->hasScrolledAway()) closeAt = t;
  // Must follow the check above: a closeAt just set to t lies within this frame and starts the
  // wipe at once, whereas in the next frame the mark would already be past.
  if (crosses(t, step, closeAt)) {
    if (SpiralWipe* w = wipe()) w->target = 1.0f;
  }
  // A story gone at 70 s ends the screen after 72 s.
  if (t > closeAt + (END_AFTER - CLOSE_AT)) bDone = true;
  Context::tickContents(t, step);
}
