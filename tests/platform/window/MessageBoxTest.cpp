// The message box's text in lines of its width.
#include "platform/window/MessageBox.h"

#include <gtest/gtest.h>

// Lines no longer than asked: broken at spaces, a path too long for a line cut after a '/',
// the text's own line breaks kept, and nothing lost or added but the breaks.
TEST(MessageBox, TextIsWrappedAtSpacesAndLongPathsAfterASlash) {
  struct Case {
    const char* text;
    size_t columns;
    const char* wrapped;
  } cases[] = {
      {"short text", 20, "short text"},
      {"the quick brown fox jumps", 10, "the quick\nbrown fox\njumps"},
      {"folder '/home/ada/.local/share/Corvantis/BVM/' is gone", 16,
       "folder\n'/home/ada/\n.local/share/\nCorvantis/BVM/'\nis gone"},
      {"abcdefghijkl", 5, "abcde\nfghij\nkl"},
      {"Error: broken\n Statement: x", 10, "Error:\nbroken\nStatement:\nx"},
      {"", 10, ""},
  };
  for (const Case& c : cases) {
    const std::string out = platform::wrapColumns(c.text, c.columns);
    EXPECT_EQ(out, c.wrapped) << c.text;
    size_t start = 0;
    for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
      EXPECT_LE(end - start, c.columns) << c.text;
    EXPECT_LE(out.size() - start, c.columns) << c.text;
  }
}
