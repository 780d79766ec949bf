#pragma once
// The texts the datagram protocol shows: reject and failure reasons, by their ids of the text
// table (tid::ERRORSERVERISFULL and the others).
#include <functional>
#include <string>

#include "text/TextId.h"

using NetTextSource = std::function<std::string(TextId id)>;

// The text in the engine's current language; the English text of the network texts when the
// engine has no text table or no language is current yet (tools and tests that run a host on
// its own), "" for any other id.
std::string currentNetText(TextId id);
