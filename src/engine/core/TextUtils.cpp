/*
 * Formats, splits, cleans and parses strings and mixes packed colours, as free functions that work
 * on their arguments alone. The one shared state is commandLineParameters, which
 * hasCommandLineParameter searches for an exact match. Formatting runs through vformatString, with
 * formatString only wrapping the argument list around it. File and folder calls pass on to the
 * platform layer.
 */
#include "engine/core/TextUtils.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <ctime>

#include "platform/fs/Files.h"
#include "platform/shell/Shell.h"

std::vector<std::string> commandLineParameters;

namespace {
constexpr size_t FORMAT_BUFFER = 65536;
}

std::string vformatString(const char* format, va_list args) {
  // Short texts take one pass; a text longer than the fixed buffer is formatted in full
  // into a buffer of its own size rather than cut.
  char buffer[FORMAT_BUFFER];
  // vsnprintf uses up the list it is given, so the first pass runs on a copy and args stays whole
  // for the second.
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
  va_end(copy);
  if (n < 0) return {};
  // n leaves out the terminator: 65535 characters still fit, 65536 take the second pass. Both ways
  // the result ends at the first NUL, so a zero printed with "%c" cuts the text there.
  if (static_cast<size_t>(n) < sizeof buffer) return std::string(buffer);
  std::string big(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(big.data(), big.size(), format, args);
  big.resize(static_cast<size_t>(n));
  return std::string(big.c_str());
}

std::string formatString(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = vformatString(format, args);
  va_end(args);
  return text;
}

std::string extractFileName(const std::string& path) {
  size_t pos = path.find_last_of("/\\");
  return pos == std::string::npos ? path : path.substr(pos + 1);
}

void toLowerInPlace(std::string& text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

void toUpperInPlace(std::string& text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// An empty result can be a blank line or a spent source, so a loop has to test source itself. A
// last line without LF is handed over whole, a trailing CR included.
std::string popLine(std::string& source) {
  size_t lf = source.find('\n');
  if (lf == std::string::npos) {
    std::string line;
    line.swap(source);
    return line;
  }
  std::string line = source.substr(0, lf);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  source.erase(0, lf + 1);
  return line;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  // Text ending in LF yields no extra empty line, while blank lines inside are kept: "a\r\n\nb\n"
  // gives "a", "" and "b".
  for (size_t at = 0; at < text.size();) {
    size_t lf = text.find('\n', at);
    if (lf == std::string::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    size_t end = lf;
    if (end > at && text[end - 1] == '\r') --end;
    lines.push_back(text.substr(at, end - at));
    at = lf + 1;
  }
  return lines;
}

void trim(std::string& text) {
  const char* ws = " \t\r\n";
  size_t last = text.find_last_not_of(ws);
  if (last == std::string::npos) {
    text.clear();
    return;
  }
  text.erase(last + 1);
  // A non-blank byte is known to exist here, so this search cannot fail.
  text.erase(0, text.find_first_not_of(ws));
}

std::string cleanPeerText(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == 0x1E) {
      // A colour switch: the byte and its brace group.
      if (i + 1 < text.size() && text[i + 1] == '{') {
        const size_t close = text.find('}', i + 2);
        // The loop's ++i then steps over the closing brace; an unclosed group swallows the rest of
        // the text. "a", 0x1E, "{ff0000}b" becomes "ab".
        i = close == std::string::npos ? text.size() : close;
      }
    } else if (c == 0x1F) {
      i += 2;  // a glyph escape and its two code bytes
    } else if (!isControlByte(c)) {
      out += static_cast<char>(c);
    }
  }
  return out;
}

double parseDouble(const std::string& text) {
  double value = 0.0;
  if (std::sscanf(text.c_str(), "%lf", &value) != 1) return 0.0;
  return value;
}

int32_t parseInt(const std::string& text) {
  // As "%d" reads, but a number beyond the 32-bit range is held at its limit rather than
  // left to undefined behaviour: texts here come from files and peers.
  const char* p = text.c_str();
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  char* end = nullptr;
  const long long value = std::strtoll(p, &end, 10);
  if (end == p) return 0;
  // strtoll stops at its own 64-bit limits, so longer digit strings land in these tests too:
  // "99999999999" gives 2147483647.
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

std::string formatTimestamp(int64_t secondsSince1970) {
  std::time_t t = static_cast<std::time_t>(secondsSince1970);
  std::tm tm{};
  // gmtime_r fails when the year does not fit tm; the caller then gets a text of the same shape.
  if (!gmtime_r(&t, &tm)) return "0000-00-00 00.00.00";
  char buffer[256] = {};
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H.%M.%S", &tm);
  return buffer;
}

std::string getProductCode() { return PRODUCT_CODE; }

bool fileExists(const std::string& path) { return platform::pathExists(path); }

void copyFile(const std::string& from, const std::string& to) { platform::copyFile(from, to); }

void changeDirectory(const std::string& path) { platform::changeDirectory(path); }

std::string getCurrentDirectory() {
  std::string dir;
  if (!platform::currentDirectory(dir, 1024)) return "Unknown";
  return dir;
}

std::string getProgramFolder() {
  std::string path = platform::programPath();
  size_t pos = path.find_last_of("/\\");
  return pos == std::string::npos ? path : path.substr(0, pos);
}

bool hasCommandLineParameter(const std::string& parameter) {
  for (const std::string& p : commandLineParameters)
    if (p == parameter) return true;
  return false;
}

uint32_t scaleColorRGB(uint32_t colour, float factor) {
  uint32_t result = colour & 0xFF000000u;
  for (int shift = 16; shift >= 0; shift -= 8) {
    const float scaled = static_cast<float>((colour >> shift) & 0xFF) * factor;
    // Clamping comes before the cast because a negative float has no defined unsigned value. Half
    // of 0x80FF4020 is 0x807F2010: 127.5 is cut to 127.
    const auto channel = static_cast<uint32_t>(std::clamp(scaled, 0.0f, 255.0f));
    result |= channel << shift;
  }
  return result;
}

uint32_t lerpColor(uint32_t a, uint32_t b, float t) {
  uint32_t result = 0;
  for (int shift = 24; shift >= 0; shift -= 8) {
    float ca = static_cast<float>((a >> shift) & 0xFF);
    float cb = static_cast<float>((b >> shift) & 0xFF);
    auto channel = static_cast<int32_t>(ca + (cb - ca) * t);
    // The mask keeps a channel from spilling into its neighbours when t lies outside 0 to 1.
    result |= (static_cast<uint32_t>(channel) & 0xFFu) << shift;
  }
  return result;
}
