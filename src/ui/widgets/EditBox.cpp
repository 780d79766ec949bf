#include "ui/widgets/EditBox.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/media/FontQuad.h"

namespace {
std::string defaultAllowedChars() {
  std::string s;
  for (char c = 0x21; c <= 0x5F; ++c) s += c;
  s += '\'';
  for (char c = 0x61; c <= 0x7D; ++c) s += c;
  s += ' ';
  return s;
}
// Drawn from the anchor rightward, centred vertically.
constexpr uint32_t VALUE_LAYOUT = 0x12;
}  // namespace

const std::string EditBox::DEFAULT_ALLOWED_CHARS = defaultAllowedChars();

EditBox::EditBox(float x, float y, float z, std::string caption_, std::string hint_, char* buffer, int maxLength_)
    : MenuItem(x, y, z, std::move(caption_), std::move(hint_)), text(buffer), maxLength(maxLength_), pBuffer(buffer) {}

EditBox::~EditBox() = default;

void EditBox::onCharTyped() {}

void EditBox::tick(double t, double dt) {
  MenuItem::tick(t, dt);
  if (bDisabled || !bHighlighted) {
    bCaretOn = false;
    return;
  }
  OxaInput* input = oxa->pOxaInput;
  const char c = input->keyToChar(input->getPressedKey());
  if (c == 8) {
    if (!text.empty()) text.pop_back();
  } else if (c != 0) {
    if (int(text.size()) < maxLength && allowedChars.find(c) != std::string::npos) text += c;
    onCharTyped();
  }
  // The whole text with its zero: the buffer was sized for it by the caller, even a starting
  // text longer than maxLength (which only Backspace shortens) came from that buffer.
  std::memcpy(pBuffer, text.c_str(), text.size() + 1);
  bCaretOn = int64_t(std::trunc(t * 8)) % 2 == 0;
}

void EditBox::renderValue(float x, float y, float z) {
  const float w = float(pFont->getTextWidth(withCaret(text)).width);
  Renderable anchor;
  anchor.bSkipVisibility = true;
  anchor.color = currentColor;
  const Vector3 at(x - std::trunc(w / 2), y, z);
  anchor.setSkinAndTransform(nullptr, &at, &rotation, &scale);
  pFont->drawText(&anchor, VALUE_LAYOUT, bCaretOn ? withCaret(text) : text);
}
