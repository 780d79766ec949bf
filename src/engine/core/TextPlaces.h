#pragma once
// Display texts of the table with places for names (keys, buttons, players). A translation may
// hold any bytes, so such a text is never used as a printf format: only its "%s" places are
// filled, "%%" gives "%", any other "%" sequence stays as written, a place beyond the arguments
// stays empty, and the arguments themselves are copied, never read as formats.
#include <initializer_list>
#include <string>
#include <string_view>

std::string fillTextPlaces(std::string_view text, std::initializer_list<std::string_view> args);
