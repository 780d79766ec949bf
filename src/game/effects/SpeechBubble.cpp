/*
 * Builds a framed text bubble, times it and draws it. show() starts the countdown, wraps the text
 * and sizes the frame around it; tick() runs the countdown down, and render() draws while time is
 * left. The three meet in timeLeft, so zero or less means hidden, whatever text is still stored.
 */
#include "game/effects/SpeechBubble.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/TextLine.h"
#include "engine/media/FontQuad.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Quad.h"
#include "engine/media/TextRun.h"
#include "game/app/GameState.h"
#include "game/quads/ArcSkin.h"

SpeechBubble::SpeechBubble(int aVariant, bool bHighlight)
    : variant(aVariant != 0 ? 1 : 0), font(gameState ? gameState->pFontSmall : nullptr) {
  if (bHighlight) textColour = 0xFFFF8000;
  // The highlighted frames follow the two plain ones, so variant 1 with a highlight takes frame 3.
  const std::string frame = resourceFrameName("gui-game-speechBubble", variant + (bHighlight ? 2 : 0));
  auto* skin = new ArcSkin(oxa->pResourceManager->get<Quad>(frame));
  skin->setBorders(25, 15, 25, 15);
  pSkin = skin;
  bOwnsSkin = true;
  show("", 0, 0);
}

SpeechBubble::~SpeechBubble() = default;

void SpeechBubble::show(const std::string& line, float maxWidth, double duration) {
  if (line.empty()) {
    timeLeft = 0;
    return;
  }
  // At 0.1 s a byte, 40 bytes stay for 4 s, while 10 bytes would get 1 s and are raised to 2.5 s.
  timeLeft = duration > 0 ? duration : std::max(double(line.size()) * 0.1, 2.5);
  if (maxWidth <= 0) maxWidth = float(oxa->pOxaGraphics->screenWidth / 3);
  // The 20 units taken off here are the frame's margin, added back in build(): a maxWidth of 300
  // wraps at 280, and a text 280 wide gets a frame 300 wide again. Small texts still get a frame
  // of 40 by 40.
  text = std::make_unique<WrappedText>(line, font, int(std::trunc(maxWidth - 20)), -1);
  static_cast<ArcSkin*>(pSkin)->build(float(std::max(40, text->width + 20)), float(std::max(40, text->height + 20)));
  pSkin->setAlignment(1);
  updateXform();
}

void SpeechBubble::tick(double t, double dt) {
  OxaBase::tick(t, dt);
  timeLeft -= dt;
  // A bubble that has not been shown yet also has no time left, so one that is kept for reuse
  // needs bRemoveWhenDone cleared before its first tick.
  if (timeLeft <= 0 && bRemoveWhenDone) bDeleted = true;
}

void SpeechBubble::render() {
  if (timeLeft <= 0) return;
  if (oxa->pOxaGraphics->bBubbleShadows) {
    Renderable shadow;
    shadow.setSkinAndTransform(pSkin, nullptr, nullptr, &scale);
    shadow.position = Vector3(position.x, position.y - 4, position.z);
    shadow.color = 0x40000000;
    shadow.updateXform();
    shadow.render();
    // The shadow only borrows the bubble's skin and lets go of it before its destructor runs.
    shadow.pSkin = nullptr;
  }
  Renderable::render();
  if (!text || !font) return;
  const float cx = std::trunc(worldCenter.x), cy = std::trunc(worldCenter.y);
  // A bubble mirrored by a negative x scale still gets letters that read the right way round.
  const float sx = std::fabs(scale.x), sy = scale.y;
  // Lines run downwards from here: a text 60 high at scale 1 starts 35 above the centre, and y
  // drops by lineDistance after each line.
  float y = std::trunc(float(text->height / 2 + 5) * sy);
  // The letters take the bubble's scale with their places: the frame was sized from the text
  // in pixels, and both reach the screen at the zoom the bubble is drawn in.
  Renderable pen;
  pen.bSkipVisibility = true;
  pen.scale = Vector3(sx, sy, 1.0f);
  for (OxaBase* l = text->getFirstChild(); l; l = static_cast<OxaBase*>(l->next)) {
    const auto* lineOfRuns = static_cast<TextLine*>(l);
    float x = std::trunc(-float(lineOfRuns->width / 2) * sx);
    for (OxaBase* r = lineOfRuns->getFirstChild(); r; r = static_cast<OxaBase*>(r->next)) {
      const auto* run = static_cast<TextRun*>(r);
      pen.position = Vector3(cx + x, cy + y, 0.0f);
      // Runs with a colour of their own keep it; the others take the bubble's.
      pen.color = run->colour == TEXT_DEFAULT_COLOUR ? textColour : run->colour;
      pen.updateXform();
      font->drawText(&pen, 3, run->text);
      x += float(run->width) * sx;
    }
    y -= float(text->lineDistance) * sy;
  }
}
