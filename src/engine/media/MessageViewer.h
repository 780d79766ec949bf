#pragma once
// The most recent text messages as a short stack of lines: the status and chat lines of the
// multiplayer code and the progress lines of the network set-up screens. Each message is
// wrapped to the width, old lines drop off the top past the limit, every message also goes to
// the log, and the block can fade out a while after the last message. The owner hangs it in
// its tree and places it; its settings are public.
#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/OxaBase.h"
#include "engine/core/Vector3.h"

class FontQuad;

class MessageViewer : public OxaBase {
 public:
  MessageViewer();
  ~MessageViewer() override;

  void addMessage(const std::string& text);
  // The fade; no children are ticked or drawn.
  void tick(double t, double dt) override;
  void render() override;

  int32_t maxWidth;  // the virtual screen's width less 10
  uint32_t maxLines = 10;
  Vector3 position{0, 0, 0};
  float lineStep;  // minus the medium font's height: downwards
  uint32_t colour = 0xFFFFFFFF;
  int32_t layoutFlags = 4;
  double fadeDelay = 0.0;  // 0: never fade; else faded out this long after the last message
  bool bBottomUp = false;  // the newest line, not the oldest, sits at the position
  bool bDimOlder = false;  // every line but the newest at half brightness
  bool bHidden = false;
  FontQuad* font;
  std::deque<std::string> lines;  // oldest first
  double lastMessageTime = 0.0;
  float opacity = 0.0f;  // nothing is drawn before the first tick
};
