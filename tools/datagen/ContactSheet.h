#pragma once
// A contact sheet: every texture of the catalogue laid out on dark space with its name, as one
// PNG, for looking over the art at a glance.
#include <string>

bool writeContactSheet(const std::string& pngFile);
