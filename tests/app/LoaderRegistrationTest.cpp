#include <filesystem>

#include "engine/core/ResourceManager.h"
#include "engine/core/SoundGroup.h"
#include "engine/media/Sound.h"
#include "engine/media/TextureFixture.h"
#include "app/GlobalGame.h"
#include "app/Loader.h"
#include "text/Language.h"
#include "ui/widgets/ContextManager.h"

namespace {

// Graphics, loose files in a private folder, the resource manager, the text table and an
// application object with its resource container.
class LoaderRegistrationTest : public TextureFixture {
 protected:
  void SetUp() override {
    TextureFixture::SetUp();
    startServices();
  }
  void startServices() {
    engineservices::start(*engine, engineservices::RESOURCES | engineservices::LANGUAGE);
    engine->pLanguage->setCurrentLanguage(0);
    global = new GlobalGame();
    global->pResources = new OxaBase();
  }
  void TearDown() override {
    delete global;
    global = nullptr;
    if (engine) engineservices::stop(*engine, engineservices::RESOURCES | engineservices::LANGUAGE);
    TextureFixture::TearDown();
  }
  OxaBase* find(const std::string& name) { return engine->pResourceManager->find(name, false); }
  // A one-frame glyph texture of the font in the code page's folder below the fixture folder.
  void writeGlyphs(const std::string& codePage, const std::string& fileName) {
    std::filesystem::create_directories(folder + "/gfx/font/" + codePage);
    writeImage("gfx/font/" + codePage + "/" + fileName, 8, 8, pattern);
  }
  std::string prefix() const { return folder + "/"; }
};

using LoaderRegistrationDeathTest = LoaderRegistrationTest;

}  // namespace

TEST_F(LoaderRegistrationTest, FramesAreFoundUnderTheTextureNameAColonAndTheirNumber) {
  std::string path = writeImage("ufo.tga", 32, 16, pattern);
  writeText(path + ".ini",
            "[Skin 0]\nleft=0\ntop=0\nwidth=8\nheight=8\n[Skin 1]\nleft=8\ntop=0\nwidth=8\nheight=8\n"
            "[Skin 2]\nleft=16\ntop=0\nwidth=8\nheight=8\n");
  Texture* t = new Texture(path, 0);
  Loader::registerFrames("ufoPilot", t);
  EXPECT_EQ(find("ufoPilot"), t);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(find("ufoPilot:" + std::to_string(i)), t->skins[size_t(i)]);
  EXPECT_EQ(find("ufoPilot:3"), nullptr);
  // The texture belongs to the resource container; its frames stay with the texture.
  EXPECT_EQ(t->getParent(), global->pResources);
  EXPECT_EQ(BasicLink::count(global->pResources), 1);

  Texture* plain = new Texture(writeImage("plain.tga", 4, 4, pattern), 0);
  Loader::registerFrames("plain", plain);
  EXPECT_EQ(find("plain:0"), plain->skins[0]);
  EXPECT_EQ(find("plain:1"), nullptr);
}

// Members are the sounds numbered from 1 up to the first gap.
TEST_F(LoaderRegistrationTest, SoundGroupTakesTheNumberedSoundsUpToTheFirstGap) {
  Sound* members[3];
  const char* names[] = {"ricochet1", "ricochet2", "ricochet4"};
  for (int i = 0; i < 3; ++i) Loader::registerResource(names[i], members[i] = new Sound("silent.ogg", 0, 2));
  Loader::soundGroupRes("ricochets", "ricochet", 0.25);
  SoundGroup* group = static_cast<SoundGroup*>(find("ricochets"));
  ASSERT_NE(group, nullptr);
  EXPECT_DOUBLE_EQ(group->minInterval, 0.25);
  EXPECT_EQ(BasicLink::count(&group->sounds), 2);
  EXPECT_DOUBLE_EQ(members[0]->minInterval, 0.25);
  EXPECT_DOUBLE_EQ(members[2]->minInterval, 0.0);  // number 4 is not a member
  EXPECT_TRUE(logHas("Loader::soundGroupRes(): Creating sound group 'ricochets' (2 sounds)."));
}

// A code page without glyphs of a font takes the 1252 glyphs under the same names.
TEST_F(LoaderRegistrationTest, FontGlyphsFallBackToCodePage1252) {
  writeGlyphs("1252", "font-small-1.tga");
  writeGlyphs("1252", "font-small-2.tga");
  writeGlyphs("1252", "font-small-4.tga");  // after a gap: never read
  writeGlyphs("1252", "extra-font-small-1.tga");
  writeGlyphs("1251", "font-large-1.tga");
  engine->pLanguage->setCurrentLanguage(5);
  Loader::fontRes("fontSmallTex", prefix(), "font-small", "", false);
  EXPECT_NE(find("fontSmallTex1"), nullptr);
  EXPECT_NE(find("fontSmallTex2"), nullptr);
  EXPECT_EQ(find("fontSmallTex3"), nullptr);
  EXPECT_EQ(find("fontSmallTex4"), nullptr);
  EXPECT_NE(find("fontSmallTexExtra1"), nullptr);
  EXPECT_TRUE(logHas("Loading texture '" + prefix() + "gfx/font/1252/font-small-1.tga'"));
  EXPECT_EQ(engine->pFileManager->currentWad, "./BVM.dat");

  // The code page's own glyphs when it has them; a font without extra textures has no Extra name.
  Loader::fontRes("fontLargeTex", prefix(), "font-large", "", false);
  EXPECT_TRUE(logHas("Loading texture '" + prefix() + "gfx/font/1251/font-large-1.tga'"));
  EXPECT_EQ(find("fontLargeTexExtra1"), nullptr);
}

// In archive-building mode the glyphs of every language's code page are opened (and so
// recorded) before the current language's are registered.
TEST_F(LoaderRegistrationTest, RecordingModeOpensTheGlyphsOfEveryCodePage) {
  TearDown();
  TextureFixture::startWith(unlimited());
  delete files;
  engine->pFileManager = files = new FileManager(true);
  startServices();
  writeGlyphs("1252", "font-tiny-1.tga");
  writeGlyphs("1251", "font-tiny-1.tga");
  Loader::fontRes("fontTinyTex", prefix(), "font-tiny", "", false);
  const std::string p = prefix() + "gfx/font/";
  ASSERT_EQ(files->wadMap.count(p + "1252/font-tiny-1.tga"), 1u);
  ASSERT_EQ(files->wadMap.count(p + "1251/font-tiny-1.tga"), 1u);
  EXPECT_EQ(files->wadMap[p + "1252/font-tiny-1.tga"].wad, "./BVM.dat.1252");
  EXPECT_EQ(files->wadMap[p + "1251/font-tiny-1.tga"].wad, "./BVM.dat.1251");
  EXPECT_NE(find("fontTinyTex1"), nullptr);
  EXPECT_EQ(BasicLink::count(global->pResources), 1);
}

TEST_F(LoaderRegistrationDeathTest, MissingGlyphsAndEmptySoundGroupsAreFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(Loader::fontRes("fontSmallTex", prefix(), "font-small", "1252", false),
               "Could not find any 8-bit glyphs for font 'font-small'");
  EXPECT_DEATH(Loader::fontRes("fontSmallTex", prefix(), "font-small", "1251", false),
               "Could not find any 8-bit glyphs for font 'font-small'");
  EXPECT_DEATH(Loader::soundGroupRes("nothing", "none", 0), "i>0");
}

namespace {
// Notes whether the resource it watches was still there when it went.
struct WatchingScreen : Context {
  bool* sawResource = nullptr;
  const bool* resourceAlive = nullptr;
  ~WatchingScreen() override {
    if (sawResource) *sawResource = *resourceAlive;
  }
};
struct WatchedResource : OxaBase {
  bool* alive = nullptr;
  ~WatchedResource() override { *alive = false; }
};
}  // namespace

// No screen may outlive the textures and fonts it draws with; screens the manager would not
// delete stay with whoever made them.
TEST_F(LoaderRegistrationTest, DeletingTheApplicationObjectDeletesScreensBeforeResources) {
  Loader::registerFrames("mousePointer", new Texture(writeImage("pointer.tga", 8, 8, pattern), 0));
  bool resourceAlive = true, screenSawResource = false;
  WatchedResource* resource = new WatchedResource();
  resource->alive = &resourceAlive;
  Loader::registerResource("watched", resource);
  global->pContextManager = new ContextManager();
  WatchingScreen* deleted = new WatchingScreen();
  deleted->bDeleteWhenDone = true;
  deleted->sawResource = &screenSawResource;
  deleted->resourceAlive = &resourceAlive;
  Context kept;
  Context::attachTo(deleted, global->pContextManager);
  Context::attachTo(&kept, global->pContextManager);
  delete global;
  global = nullptr;
  EXPECT_TRUE(screenSawResource);
  EXPECT_FALSE(resourceAlive);
  EXPECT_EQ(kept.getParent(), nullptr);
}
