#pragma once
// The "OxaGraphics" section of the settings file: each key written with its default when
// missing, then read; and written back at shutdown.
#include "engine/media/GraphicsSettings.h"

class MemoryIniFile;

GraphicsSettings readGraphicsSettings(MemoryIniFile& ini);
void writeGraphicsSettings(MemoryIniFile& ini, const GraphicsSettings& settings);
