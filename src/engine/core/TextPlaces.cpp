/*
 * Copies the text byte by byte and spends the arguments in order, so "%s: 5%%" with "Ann" becomes
 * "Ann: 5%".
 */
#include "engine/core/TextPlaces.h"

std::string fillTextPlaces(std::string_view text, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(text.size());
  auto next = args.begin();
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A "%" ending the text pairs with NUL and is copied.
    const char after = i + 1 < text.size() ? text[i + 1] : '\0';
    if (c == '%' && after == 's') {
      if (next != args.end()) out.append(*next++);
      ++i;
    } else if (c == '%' && after == '%') {
      out.push_back('%');
      ++i;
    } else {
      out.push_back(c);
    }
  }
  return out;
}
