/*
 * Turns messages into wrapped lines when they arrive, so drawing only has to walk a ready queue.
 * addMessage fills the queue and stamps the time, tick turns the age of that stamp into an
 * opacity, and render multiplies the opacity into the colour's alpha. A tick must therefore run
 * before a render can show a new viewer's text.
 */
#include "engine/media/MessageViewer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/TextLine.h"
#include "engine/core/TextUtils.h"
#include "engine/core/TimeKeeper.h"
#include "engine/core/WrappedText.h"
#include "engine/media/FontQuad.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/TextRun.h"

namespace {
double engineTime() { return oxa && oxa->pTimeKeeper ? oxa->pTimeKeeper->getTime() : 0.0; }

// A wrapped line's text: its runs one after the other. The viewer prints every line in its own
// colour, so colour switches in a message are dropped, not printed as bytes.
std::string lineText(const TextLine& line) {
  std::string out;
  for (OxaBase* r = line.getFirstChild(); r; r = static_cast<OxaBase*>(r->next)) out += static_cast<TextRun*>(r)->text;
  return out;
}
}  // namespace

MessageViewer::MessageViewer()
    : maxWidth((oxa && oxa->pOxaGraphics ? oxa->pOxaGraphics->virtualWidth : 800) - 10),
      font(oxa->pResourceManager->get<FontQuad>("fontMedium")) {
  lineStep = -float(font->lineHeight);
}

MessageViewer::~MessageViewer() = default;

void MessageViewer::addMessage(const std::string& text) {
  logLine("MessageViewer::addMessage", "> %s", text.c_str());
  WrappedText wrapped(text, font, maxWidth, int(std::trunc(std::fabs(lineStep))));
  for (OxaBase* l = wrapped.getFirstChild(); l; l = static_cast<OxaBase*>(l->next))
    lines.push_back(lineText(*static_cast<TextLine*>(l)));
  while (lines.size() > maxLines) lines.pop_front();
  lastMessageTime = engineTime();
}

void MessageViewer::tick(double, double) {
  if (fadeDelay > 0) {
    const double end = lastMessageTime + fadeDelay;
    // The fade fills the last second before end. With fadeDelay 5 and a message at 100, opacity is
    // 1 until 104, 0.5 at 104.5 and 0 from 105.
    opacity = float(1.0 - std::clamp(engineTime() - (end - 1.0), 0.0, 1.0));
  } else {
    opacity = 1.0f;
  }
}

void MessageViewer::render() {
  if (bHidden || opacity <= 0) return;
  const uint32_t alpha = uint32_t(float(colour >> 24) * opacity);
  const uint32_t shown = (colour & 0x00FFFFFFu) | alpha << 24;
  float y = position.y;
  // lineStep is negative, so subtracting it climbs. Three lines with a step of -20 start 40 above
  // the position, and the newest lands exactly on it.
  if (bBottomUp) y = position.y - float(lines.size() - 1) * lineStep;
  for (size_t i = 0; i < lines.size(); ++i) {
    const bool bOlder = bDimOlder && i + 1 < lines.size();
    font->print(position.x, y, position.z, bOlder ? scaleColorRGB(shown, 0.5f) : shown, uint32_t(layoutFlags), lines[i]);
    y += lineStep;
  }
}
