#include "engine/core/MemoryFile.h"

#include "engine/core/DataStream.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/FileManager.h"
#include "engine/core/Oxa.h"

MemoryFile::MemoryFile(const std::string& name) {
  if (name.empty()) return;
  OXA_ASSERT(oxa && oxa->pFileManager);
  int length = 0;
  DataStream* stream = oxa->pFileManager->open(name, &length);
  if (length > 0) {
    pData = new uint8_t[length];
    // A file that shrank since it was measured keeps only what was really there.
    size = readToEnd(*stream, pData, length);
  }
  delete stream;
  if (size == 0) {
    delete[] pData;
    pData = nullptr;
  }
}

MemoryFile::~MemoryFile() { delete[] pData; }
