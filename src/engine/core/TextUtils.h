#pragma once
// Free text, path and process helpers used everywhere in the program.
#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

// The arguments after the program name, in order; kept by the program entry.
extern std::vector<std::string> commandLineParameters;

inline constexpr const char* PRODUCT_CODE = "BVM";
inline constexpr const char* VERSION_TEXT = "4.05int";

// printf-style formatting; never writes past its buffer whatever the length.
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string vformatString(const char* format, va_list args);

std::string extractFileName(const std::string& path);
void toLowerInPlace(std::string& text);
void toUpperInPlace(std::string& text);
// Takes the first line off the source; a CR before the LF goes with it.
std::string popLine(std::string& source);
// The lines popLine would take off the text one by one, in one pass over it.
std::vector<std::string> splitLines(const std::string& text);
// Strips space, tab, CR and LF from both ends.
void trim(std::string& text);
// The bytes no line from outside keeps: the C0 controls and DEL.
inline bool isControlByte(unsigned char c) { return c < 0x20 || c == 0x7F; }
// Text a peer sent (a player's name, a chat line, a refusal) as this program shows and logs it:
// without control bytes, colour switches or glyph escapes, so that it cannot forge lines.
std::string cleanPeerText(const std::string& text);
double parseDouble(const std::string& text);
int32_t parseInt(const std::string& text);
// UTC, "%Y-%m-%d %H.%M.%S".
std::string formatTimestamp(int64_t secondsSince1970);
std::string getProductCode();

// The path taken literally, wildcards and all.
bool fileExists(const std::string& path);
void copyFile(const std::string& from, const std::string& to);
void changeDirectory(const std::string& path);
// "Unknown" when the folder cannot be read.
std::string getCurrentDirectory();
std::string getProgramFolder();
bool hasCommandLineParameter(const std::string& parameter);

// Channel-wise blend of two ARGB colours, cut toward zero and not clamped.
uint32_t lerpColor(uint32_t a, uint32_t b, float t);
// Red, green and blue scaled by the factor and cut toward zero (clamped to 255); alpha kept.
uint32_t scaleColorRGB(uint32_t colour, float factor);
