// The glyph cache of FontQuad: slots of cache textures, each holding one text as one quad.
#include <cstdint>

#include "engine/core/ErrorManager.h"
#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "engine/media/FontQuad.h"
#include "engine/media/FontQuadCacheEntry.h"
#include "engine/media/Texture.h"

namespace {
constexpr int CACHE_TEXTURE_SIZE = 256;
}  // namespace

// Asking for a text does not reserve its slot. Only draw() renews lastUsedFrame, so an entry not
// drawn yet can be refilled for the next text asked for.
FontQuadCacheEntry* FontQuad::getCacheEntry(const std::string& text) {
  if (text.empty()) {
    // Slots never filled hold the empty text too; the first of them is the one that holds it.
    for (BasicLink* e = cacheEntries.firstChild; e; e = e->next)
      if (static_cast<FontQuadCacheEntry*>(e)->contents.empty()) return static_cast<FontQuadCacheEntry*>(e);
  } else if (auto found = cacheIndex.find(text); found != cacheIndex.end() && found->second->contents == text) {
    return found->second;
  }
  FontQuadCacheEntry* entry = findFreeCacheEntry();
  // The old text leaves the index before fillCache() overwrites contents, which is its key; erased
  // later, the key would be lost and still lead to this slot.
  if (!entry->contents.empty()) cacheIndex.erase(entry->contents);
  entry->fillCache(text);
  if (!text.empty()) cacheIndex[text] = entry;
  return entry;
}

FontQuadCacheEntry* FontQuad::findFreeCacheEntry() {
  const int64_t now = oxa->frameCount;
  for (BasicLink* e = cacheEntries.firstChild; e; e = e->next) {
    FontQuadCacheEntry* entry = static_cast<FontQuadCacheEntry*>(e);
    // Strictly greater: with a cacheTTLframes of 10, a slot drawn in frame 100 is free from frame
    // 111.
    if (now > int64_t(entry->lastUsedFrame) + cacheTTLframes) return entry;
  }
  return createCacheTexture();
}

FontQuadCacheEntry* FontQuad::createCacheTexture() {
  Texture* texture = new Texture(CACHE_TEXTURE_SIZE, CACHE_TEXTURE_SIZE);
  cacheTextures.addChild(texture);
  const int rowsPerSlot = lineHeight + 1;
  // A lineHeight of 20 gives 21 rows per slot and 256 / 21 = 12 slots, leaving 4 rows unused. From
  // a lineHeight of 256 on, n is 0 and result stays null.
  const int n = CACHE_TEXTURE_SIZE / rowsPerSlot;
  logLine("FontQuad::createCacheTexture", "Creating new cache texture (%d cache entries).", n);
  texture->clear(nullptr, bWhiteCacheBackground);
  FontQuadCacheEntry* result = nullptr;
  for (int i = 0; i < n; ++i) {
    auto* entry = new FontQuadCacheEntry(this, texture,
                                         Rect{0, i * rowsPerSlot, (i + 1) * rowsPerSlot, CACHE_TEXTURE_SIZE});
    cacheEntries.addChild(entry);
    if (!result) result = entry;
  }
  OXA_ASSERT(result!=NULL);
  return result;
}
