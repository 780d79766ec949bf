#pragma once
// The texts the datagram protocol shows: reject and failure reasons. The host asks its text
// source for them; without one it uses the English texts below.
#include <functional>
#include <string>

inline constexpr int ERRORSERVERISFULL = 635;
inline constexpr int ERRORINCOMPATIBLEGAME = 636;
inline constexpr int ERRORMINVERSIONCLIENT = 637;
inline constexpr int ERRORMINVERSIONSERVER = 638;

using NetTextSource = std::function<std::string(int textId)>;

// The English text of one of the ids above, "" for any other.
std::string englishNetText(int textId);
