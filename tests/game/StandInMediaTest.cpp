#include "StandInMedia.h"

#include <gtest/gtest.h>

#include <string>

#include "SessionHarness.h"
#include "engine/core/ChildIterator.h"
#include "engine/core/SoundGroup.h"
#include "engine/media/Quad.h"
#include "engine/media/FontQuad.h"
#include "engine/media/SoundStream.h"
#include "game/app/ResourceCatalogue.h"
#include "game/app/SoundCatalogue.h"
#include "game/app/TextureCatalogue.h"

using gametest::SessionHarness;

// Every name of the catalogue is there as its kind: each texture with its frames also under
// their own names, each group with the sounds of its members, each stream and font; the
// session's own fonts stay as the harness registered them.
TEST(StandInMedia, EveryNameOfTheCatalogueStandsInAsItsKind) {
  SessionHarness h;
  ResourceManager& r = *h.resources;
  for (const TextureRow& row : textureRows) {
    SCOPED_TRACE(row.name);
    auto* texture = r.get<Texture>(row.name);
    ASSERT_FALSE(texture->skins.empty());
    for (size_t i = 0; i < texture->skins.size(); ++i)
      EXPECT_EQ(r.find(resourceFrameName(row.name, int(i)), false), texture->skins[i]) << i;
    EXPECT_EQ(r.find(resourceFrameName(row.name, int(texture->skins.size())), false), nullptr);
    EXPECT_GT(texture->skins[0]->width, 0.0f);
  }
  for (const SoundRow& row : soundRows) EXPECT_NE(r.getOptional<Sound>(row.name), nullptr) << row.name;
  auto isSoundRow = [](const std::string& name) {
    for (const SoundRow& s : soundRows)
      if (name == s.name) return true;
    return false;
  };
  for (const SoundGroupRow& row : soundGroupRows) {
    int members = 0;
    while (isSoundRow(soundGroupMemberName(row.memberBase, members + 1))) ++members;
    int inGroup = 0;
    for (ChildIterator it(&r.get<SoundGroup>(row.name)->sounds); !it.bEnd; it.advance()) ++inGroup;
    EXPECT_GT(members, 0) << row.name;
    EXPECT_EQ(inGroup, members) << row.name;
  }
  for (const MusicStreamRow& row : musicStreamRows) EXPECT_NE(r.getOptional<SoundStream>(row.name), nullptr) << row.name;
  for (const FontRow& row : fontRows) EXPECT_NE(r.getOptional<FontQuad>(row.name), nullptr) << row.name;
  EXPECT_EQ(r.find("fontMedium", false), h.font.get());
  // The catalogue's sounds with an interval keep it.
  for (const SoundIntervalRow& row : soundIntervalRows) EXPECT_GT(r.get<Sound>(row.name)->minInterval, 0.0) << row.name;
}

// A test's own resource takes a name's place, a withdrawn name is missing; without a device the
// frames are plain skins, with one they are quads of their texture, as the loader cuts them.
TEST(StandInMedia, ReplacedWithdrawnAndQuadsWithADevice) {
  {
    SessionHarness h;
    EXPECT_FALSE(h.media->bQuads);
    EXPECT_EQ(dynamic_cast<Quad*>(h.media->frame("hudHeat", 0)), nullptr);
    Skin own;
    h.media->replace("glint:0", &own);
    EXPECT_EQ(h.resources->find("glint:0", false), &own);
    EXPECT_EQ(h.resources->getName(&own), "glint:0");
    h.media->withdraw("glint:0");
    EXPECT_EQ(h.resources->find("glint:0", false), nullptr);
  }
  SessionHarness windowed(gametest::makeSessionRoot, SessionHarness::WINDOW);
  ASSERT_TRUE(windowed.media->bQuads);
  Texture* heat = windowed.media->texture("hudHeat");
  for (Skin* frame : heat->skins) {
    auto* quad = dynamic_cast<Quad*>(frame);
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->getTexture(), heat);
    EXPECT_FLOAT_EQ(quad->width, float(quad->textureRect.width()));
  }
}
