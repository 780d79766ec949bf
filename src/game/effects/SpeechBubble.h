#pragma once
// A line of dialogue in a framed bubble, shown for a time that follows the text's length; the
// bubble's bottom-left corner sits at its position. The ship keeps one for its speech lines,
// cutscenes make their own. Local.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Renderable.h"
#include "engine/core/WrappedText.h"

class FontQuad;

class SpeechBubble : public Renderable {
 public:
  // Frame variant (0 or 1; any non-zero is 1) of "gui-game-speechBubble", the highlighted
  // frames and orange text with bHighlight. Empty and hidden until shown.
  SpeechBubble(int variant, bool bHighlight);
  ~SpeechBubble() override;

  // An empty text hides the bubble. A duration of 0 or less shows it 0.1 s a byte, at least
  // 2.5 s; a width of 0 or less is a third of the screen.
  void show(const std::string& text, float maxWidth, double duration);

  void tick(double t, double dt) override;
  // Nothing while hidden; the shadow (when the graphics layer draws bubble shadows), the
  // frame, then the text centred in it.
  void render() override;

  bool bRemoveWhenDone = true;
  int variant;
  FontQuad* font;
  std::unique_ptr<WrappedText> text;
  uint32_t textColour = 0xFFBF80FF;
  double timeLeft = 0.0;
};
