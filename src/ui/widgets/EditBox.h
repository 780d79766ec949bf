#pragma once
// A one-line text field over a caller's character buffer: while the pointer is over it (or it
// is forced lit) typed characters are added, Backspace removes the last one, and the buffer
// receives the text on every such tick. A blinking caret shows that it is taking keys.
#include <cstdint>
#include <string>

#include "ui/widgets/MenuItem.h"

class EditBox : public MenuItem {
 public:
  // Every printable ASCII character but the grave accent and the tilde, plus the space (the
  // apostrophe is listed twice, which changes nothing).
  static const std::string DEFAULT_ALLOWED_CHARS;

  // buffer: at least maxLength + 1 bytes, not owned; its zero-terminated contents are the
  // starting text (kept whole even when longer than maxLength).
  EditBox(float x, float y, float z, std::string caption, std::string hint, char* buffer, int maxLength);
  ~EditBox() override;

  void tick(double t, double dt) override;
  // The text centred as if the caret were always shown, so it stays put while it blinks.
  void renderValue(float x, float y, float z) override;
  // After each typed character other than Backspace, taken or not.
  virtual void onCharTyped();

  static std::string withCaret(const std::string& text) { return text + "_"; }

  std::string allowedChars = DEFAULT_ALLOWED_CHARS;
  std::string text;
  int32_t maxLength;
  char* pBuffer;
  bool bCaretOn = false;
};
