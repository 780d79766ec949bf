/*
 * Exercises the file manager in both its roles: reading files out of archives and packing opened
 * files into new ones. The reading tests build an archive in memory, often damage chosen bytes,
 * write it to disk and mount it with useWad(); the writing tests open loose files through a
 * packing manager and mount the result with a reading one. The byte positions used here follow one
 * layout: an 8-byte header, 92 bytes of directory per entry, then the data blocks. Code that reads
 * through the engine, such as MemoryFile, uses engine.pFileManager, so tests with their own
 * manager set and clear that pointer.
 */
#include "engine/core/FileManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <random>

#include "ArchiveFixture.h"
#include "TestSupport.h"
#include "engine/core/FileStream.h"
#include "engine/core/MemoryFile.h"
#include "engine/core/MemoryReadStream.h"

using namespace archivetest;
using testsupport::readFile;

namespace {

// The same seed gives the same bytes, so a test can call this again for the expected content
// instead of keeping a copy. Such data does not shrink when compressed, which the writer test
// relies on.
std::string noise(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

// Repetitive text that compresses well. A section with a one-digit number is 20 bytes long, so
// text(5) gives 100 bytes.
std::string text(size_t lines) {
  std::string s;
  for (size_t i = 0; i < lines; ++i) s += "[Skin " + std::to_string(i) + "]\r\nx=0\r\ny=0\r\n";
  return s;
}

}  // namespace

using FileManagerArchive = ArchiveTest;

TEST_F(FileManagerArchive, ReadsStoredCompressedMaskedAndPlainNames) {
  // The two flags after the content choose compression and a masked name; "plain.txt" uses
  // neither, so its name stands in clear in the directory.
  writeFile("BVM.dat", buildArchive({{"gfx/ship.tga", noise(300, 1), false, true},
                                     {"gfx/ship.ini", text(50), true, true},
                                     {"plain.txt", "plain name", false, false},
                                     {"empty", "", false, true}}));
  ASSERT_TRUE(reader().useWad("BVM.dat"));
  EXPECT_EQ(read("gfx/ship.tga"), noise(300, 1));
  EXPECT_EQ(read("gfx/ship.ini"), text(50));
  EXPECT_EQ(read("plain.txt"), "plain name");
  EXPECT_EQ(read("empty"), "");
  const WadEntry* e = reader().findWadEntry("gfx/ship.ini");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->size, text(50).size());
  // Proves that the entry really went through the compressed path: an entry stored as it is has
  // equal sizes.
  EXPECT_LT(e->storedSize, e->size);
  EXPECT_EQ(reader().findWadEntry("gfx/SHIP.tga"), nullptr);  // names are exact byte strings
  EXPECT_FALSE(reader().exists("./plain.txt"));
}

TEST_F(FileManagerArchive, StoredEntryReadStopsAtItsEnd) {
  writeFile("BVM.dat", buildArchive({{"a", "first", false, true}, {"b", "second", false, true}}));
  ASSERT_TRUE(reader().useWad("BVM.dat"));
  int size = 0;
  // The caller owns the stream that open() returns and deletes it; the size arrives through the
  // pointer.
  DataStream* s = reader().open("a", &size);
  char buffer[64];
  EXPECT_EQ(size, 5);
  EXPECT_EQ(s->read(buffer, sizeof buffer), 5);  // never runs on into the entry after it
  EXPECT_EQ(s->read(buffer, sizeof buffer), 0);
  delete s;
}

TEST_F(FileManagerArchive, FirstArchiveWinsAndDirectoryIsReadOnce) {
  writeFile("one.dat", buildArchive({{"shared", "from one"}}));
  writeFile("two.dat", buildArchive({{"shared", "from two"}, {"only.two", "2"}}));
  ASSERT_TRUE(reader().useWad("one.dat"));
  ASSERT_TRUE(reader().useWad("two.dat"));
  EXPECT_EQ(read("shared"), "from one");
  EXPECT_EQ(read("only.two"), "2");
  EXPECT_EQ(log().find("shared"), std::string::npos);  // the clash goes unmentioned

  // A second call only makes the archive current again: its directory is not reread.
  writeFile("one.dat", buildArchive({{"shared", "from one"}, {"new.name", "n"}}));
  EXPECT_TRUE(reader().useWad("one.dat"));
  // Mounting two.dat had made that one current, so this shows the switch back even though nothing
  // was reread.
  EXPECT_EQ(reader().currentWad, "one.dat");
  EXPECT_FALSE(reader().exists("new.name"));

  // The archive's own name is known (its marker) and opens as an empty file.
  EXPECT_TRUE(reader().exists("two.dat"));
  EXPECT_EQ(read("two.dat"), "");
}

TEST_F(FileManagerArchive, DebugListingOnlyWhileUnlocked) {
  writeFile("BVM.dat", buildArchive({{"s.ogg", text(40), true}, {"t.tga", "abc"}}));
  engine.bDebugLocked = false;
  ASSERT_TRUE(reader().useWad("BVM.dat"));
  std::string l = log();
  // The first data block follows the header and two directory entries: 8 + 2 * 92 = 192.
  EXPECT_NE(l.find("FileManager::useWad(): BVM.dat WAD contents: s.ogg @ 192 ("), std::string::npos) << l;
  EXPECT_NE(l.find("COMPRESSED"), std::string::npos);
  EXPECT_NE(l.find("t.tga @ "), std::string::npos);
  // Equal figures mark an entry that is stored as it is: t.tga holds three bytes and takes three.
  EXPECT_NE(l.find("(3/3 bytes) OK"), std::string::npos) << l;

  engine.bDebugLocked = true;
  writeFile("quiet.dat", buildArchive({{"q.tga", "abc"}}));
  ASSERT_TRUE(reader().useWad("quiet.dat"));
  EXPECT_EQ(log().find("q.tga"), std::string::npos);
}

// An archive is a file on the player's disk: a damaged one is refused as a whole, with a
// warning, and never read out of bounds.
TEST_F(FileManagerArchive, ArchiveRejectsDamagedDirectory) {
  std::string good = buildArchive({{"a.tga", "aaaa"}, {"b.tga", "bbbbbbbb"}});
  std::string noEnd = good;
  // Fills the 80-byte name field so that it unmasks to 80 times 'x', leaving no room for the
  // terminating zero.
  for (int i = 0; i < 80; ++i) noEnd[8 + i] = static_cast<char>('x' ^ WAD_NAME_MASK);
  std::string farOffset = good;
  // Numbers are little-endian, so the fourth byte is the highest: 0x10 there moves the offset
  // beyond 268 million.
  farOffset[8 + 80 + 3] = 0x10;  // offset of the first entry far past the end
  std::string hugeCount = good;
  // Highest byte of the entry count in the header, which now claims more than a billion entries.
  hugeCount[7] = 0x40;
  std::string inflated = buildArchive({{"z.ini", text(5), true}});
  // The unpacked size follows the offset, at byte 84 of the entry. The claim has to be refused
  // from the directory alone, before memory of that size is asked for.
  inflated[8 + 84 + 3] = 0x70;  // a compressed entry claiming about 1.8 GB
  std::string intoDirectory = good;
  // The data begins at 192, which fits the lowest byte; with 10 written there the offset points
  // into the first entry's name.
  intoDirectory[8 + 80] = 10;  // data that would overlap the directory
  intoDirectory[8 + 81] = 0;
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty file", ""},
      {"short header", good.substr(0, 6)},
      {"other version", buildArchive({{"a.tga", "aaaa"}}, 3)},
      {"count past the end", hugeCount},
      {"directory cut short", good.substr(0, 8 + 92 + 40)},
      {"data cut short", good.substr(0, good.size() - 1)},
      {"name without its zero", noEnd},
      {"offset past the end", farOffset},
      {"offset inside the directory", intoDirectory},
      {"impossible inflated size", inflated},
  };
  for (const Case& c : cases) {
    // The case's index gives each archive its own name, so a warning logged for an earlier case
    // cannot satisfy the check of a later one.
    std::string name = std::string("bad-") + std::to_string(&c - cases) + ".dat";
    writeFile(name, c.bytes);
    EXPECT_FALSE(reader().useWad(name)) << c.what;
    // A refused archive leaves no marker under its own name either.
    EXPECT_FALSE(reader().exists(name)) << c.what;
    EXPECT_NE(log().find("WARNING: FileManager::useWad(): Archive '" + name + "' refused"), std::string::npos)
        << c.what;
  }
  // In several cases the entry for a.tga is itself intact, so this shows that a refused archive
  // adds none of its entries, not even the good ones.
  EXPECT_FALSE(reader().exists("a.tga"));
  EXPECT_FALSE(reader().exists("b.tga"));
}

TEST_F(FileManagerArchive, EveryTruncationIsRefusedOrReadsWhole) {
  // The last entry is empty, so the archive ends with the last data byte of b.tga, and a cut of a
  // single byte already loses data.
  std::string whole = buildArchive({{"a.ini", text(20), true}, {"b.tga", noise(100, 7)}, {"c", ""}});
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    writeFile("cut.dat", whole.substr(0, cut));
    // A new manager for each cut, so nothing that an earlier round mounted can influence the
    // result.
    FileManager files;
    engine.pFileManager = &files;
    EXPECT_FALSE(files.useWad("cut.dat")) << cut;
    // Cleared before the local manager goes out of scope; the engine would otherwise keep a
    // pointer to a destroyed object.
    engine.pFileManager = nullptr;
  }
  writeFile("cut.dat", whole);
  ASSERT_TRUE(reader().useWad("cut.dat"));
  EXPECT_EQ(read("a.ini"), text(20));
}

TEST_F(FileManagerArchive, DamagedCompressedEntryReadsEmptyWithWarning) {
  std::string bytes = buildArchive({{"a.ini", text(30), true}, {"b.ini", text(30), true}});
  // Start of a.ini's data: 8 + 2 * 92 = 192. The directory before it stays intact, so useWad()
  // accepts the archive and the damage shows only when the entry is opened.
  size_t firstBlock = 8 + 2 * 92;
  bytes[firstBlock + 10] = static_cast<char>(bytes[firstBlock + 10] ^ 0x55);
  writeFile("BVM.dat", bytes);
  ASSERT_TRUE(reader().useWad("BVM.dat"));
  int size = -1;
  std::string got = readStream(reader().open("a.ini", &size), 1000);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(got, "");
  EXPECT_NE(log().find("WARNING: FileManager::openWad(): Entry 'a.ini' of 'BVM.dat' is damaged"), std::string::npos);
  // The damage is confined to its own entry: the neighbour still reads whole.
  EXPECT_EQ(read("b.ini"), text(30));

  // MemoryFile reports the damaged entry as it would an empty name: size zero and no buffer.
  MemoryFile damaged("a.ini");
  EXPECT_EQ(damaged.size, 0);
  EXPECT_EQ(damaged.pData, nullptr);
}

// An entry found on the main thread reads off the file manager (as a worker reads it) to the
// bytes open() gives, stored or compressed; a block that is not as listed reads as nothing,
// with no warning: the caller then opens the file the usual way, which reports it.
TEST_F(FileManagerArchive, EntriesReadOffTheManagerAsOpenReadsThem) {
  std::string bytes = buildArchive({{"stored.tga", noise(3000, 2), false},
                                    {"packed.ini", text(40), true},
                                    {"empty", "", false},
                                    {"damaged.ini", text(40), true}});
  // The blocks lie in directory order: 8 + 4 * 92 = 376 bytes of header and directory, 3000 of
  // stored.tga, then the packed text. The empty entry takes no space, so damaged.ini comes next.
  const size_t damagedBlock = 8 + 4 * 92 + 3000 + deflate(text(40)).size();
  bytes[damagedBlock + 10] = static_cast<char>(bytes[damagedBlock + 10] ^ 0x55);
  writeFile("BVM.dat", bytes);
  ASSERT_TRUE(reader().useWad("BVM.dat"));
  for (const char* name : {"stored.tga", "packed.ini", "empty"}) {
    // Filled beforehand, so the comparison fails if readEntry() appends to the vector instead of
    // replacing its content.
    std::vector<uint8_t> got{1, 2, 3};
    ASSERT_TRUE(FileManager::readEntry(*reader().findWadEntry(name), got)) << name;
    EXPECT_EQ(std::string(got.begin(), got.end()), read(name)) << name;
  }
  // Entries made by hand stand for a listing that no longer fits the file. The last two start two
  // bytes before the archive's end but claim eight and six stored bytes, so both would run past
  // it.
  struct Refused {
    const char* why;
    WadEntry entry;
  } refused[] = {{"damaged block", *reader().findWadEntry("damaged.ini")},
                 {"no such archive", {"x", "gone.dat", 0, 4, 4}},
                 {"past the archive's end", {"x", "BVM.dat", uint32_t(bytes.size()) - 2, 8, 8}},
                 {"stored block past the end", {"x", "BVM.dat", uint32_t(bytes.size()) - 2, 8, 6}}};
  for (const Refused& r : refused) {
    std::vector<uint8_t> got{1, 2, 3};
    EXPECT_FALSE(FileManager::readEntry(r.entry, got)) << r.why;
    EXPECT_TRUE(got.empty()) << r.why;
  }
  EXPECT_EQ(log().find("WARNING: "), std::string::npos);
}

// exists() and open() look in one place only, the archive or the disk, as bDirectDisk says;
// existsOnDisk() ignores the switch.
TEST_F(FileManagerArchive, ChoosesSourceBySwitches) {
  writeFile("BVM.dat", buildArchive({{"in.wad", "archived"}}));
  writeFile("on.disk", "loose");
  ASSERT_TRUE(reader().useWad("BVM.dat"));
  EXPECT_TRUE(reader().exists("in.wad"));
  EXPECT_FALSE(reader().exists("on.disk"));  // no fallback from the archive to the disk
  EXPECT_TRUE(reader().existsOnDisk("on.disk"));
  reader().bDirectDisk = true;
  EXPECT_TRUE(reader().exists("on.disk"));
  EXPECT_FALSE(reader().exists("in.wad"));
  EXPECT_EQ(read("on.disk"), "loose");
  // MemoryFile follows the same switch, since it opens its file through the engine's manager.
  MemoryFile loose("on.disk");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(loose.pData), loose.size), "loose");
  reader().bDirectDisk = false;
  MemoryFile none("");
  EXPECT_EQ(none.pData, nullptr);
  EXPECT_EQ(none.size, 0);
}

using FileManagerArchiveDeathTest = ArchiveTest;

TEST_F(FileManagerArchiveDeathTest, MissingNameIsFatal) {
  GTEST_FLAG_SET(death_test_style, "fast");
  // The file does exist on disk, so the first failure shows that open() looks in the archives
  // alone. The function named in each report tells which of the two checks ended the process.
  writeFile("on.disk", "loose");
  EXPECT_EXIT(reader().open("on.disk"), testing::ExitedWithCode(255),
              "Error: File 'on.disk' does not exist.\n Function: FileManager::verifyFileWad\\(\\)");
  EXPECT_EXIT(reader().useWad("missing.dat"), testing::ExitedWithCode(255),
              "File 'missing.dat' does not exist.\n Function: FileManager::verifyFileDisk\\(\\)");
}

using FileManagerWriter = ArchiveTest;

TEST_F(FileManagerWriter, RecordsGroupsAndWritesArchivesTheReaderReads) {
  writeFile("gfx/ship.tga", noise(2000, 3));
  writeFile("gfx/ship.ini", text(100));
  writeFile("fonts/f.tga", noise(10, 4));
  writeFile("zero", "");
  // The compressed copies go into this folder. It has to exist beforehand: saving into a missing
  // folder fails, as a later test shows.
  std::filesystem::create_directories("z.dat");
  {
    FileManager* writer = new FileManager(true);
    engine.pFileManager = writer;
    EXPECT_TRUE(writer->bCreateWad);
    EXPECT_FALSE(writer->bUseWad);
    writer->useWad("BVM.dat");
    // Opening a file is what enters it in the current group, so its content need not be read here.
    for (const char* name : {"gfx/ship.tga", "gfx/ship.ini", "zero"}) readStream(writer->open(name), 0);
    writer->useWad("BVM.dat.fonts");
    readStream(writer->open("fonts/f.tga"), 0);
    readStream(writer->open("gfx/ship.ini"), 0);  // stays with the group that opened it first
    EXPECT_EQ(writer->findWadEntry("gfx/ship.ini")->wad, "BVM.dat");
    EXPECT_EQ(writer->findWadEntry("fonts/f.tga")->wad, "BVM.dat.fonts");
    delete writer;  // writes both groups, as they are and compressed
    engine.pFileManager = nullptr;
  }
  std::string l = log();
  EXPECT_NE(l.find("FileManager::openDisk(): Skipping already existing file 'gfx/ship.ini' in wad creation."),
            std::string::npos);
  // Three entries, because the second opening of gfx/ship.ini added nothing to either group.
  EXPECT_NE(l.find("FileManager::saveSubWad(): Writing: WAD BVM.dat (3 entries)."), std::string::npos);
  EXPECT_NE(l.find("Writing: gfx/ship.ini (" + std::to_string(text(100).size()) + " bytes)."), std::string::npos);
  // Noise does not shrink and an empty file cannot, so both are stored as they are even in the
  // compressed archive; the text is packed.
  EXPECT_NE(l.find("Compression NOT worth it for file gfx/ship.tga"), std::string::npos);
  EXPECT_NE(l.find("Compression NOT worth it for file zero"), std::string::npos);
  EXPECT_EQ(l.find("Compression NOT worth it for file gfx/ship.ini"), std::string::npos);

  for (const char* archive : {"BVM.dat", "z.dat/BVM.dat.z"}) {
    // Both archives list the same names and the first one mounted wins, so without a new manager
    // the second round would read the first archive again.
    delete engine.pFileManager;
    engine.pFileManager = nullptr;
    ASSERT_TRUE(reader().useWad(archive)) << archive;
    EXPECT_EQ(read("gfx/ship.tga"), noise(2000, 3));
    EXPECT_EQ(read("gfx/ship.ini"), text(100));
    EXPECT_EQ(read("zero"), "");
    EXPECT_FALSE(reader().exists("fonts/f.tga"));
    const WadEntry* ini = reader().findWadEntry("gfx/ship.ini");
    // Only the copy in z.dat is compressed: there the stored size is smaller than the real one,
    // while in BVM.dat the two are equal.
    EXPECT_EQ(ini->storedSize < ini->size, std::string(archive) != "BVM.dat") << archive;
    EXPECT_EQ(reader().findWadEntry("zero")->storedSize, 0u);
    EXPECT_EQ(reader().findWadEntry("gfx/ship.tga")->storedSize, 2000u);
  }
  EXPECT_TRUE(reader().useWad("BVM.dat.fonts"));
  EXPECT_EQ(read("fonts/f.tga"), noise(10, 4));

  // Every name field is masked: no path appears in clear in the archive.
  std::string raw = readFile("BVM.dat");
  EXPECT_EQ(raw.find("gfx/"), std::string::npos);
  // Byte 8 begins the first entry's name. ASCII characters have the top bit clear, so a set bit
  // shows that the mask was applied.
  EXPECT_EQ(static_cast<uint8_t>(raw[8]) & 0x80, 0x80);
}

TEST_F(FileManagerWriter, SamePackingGivesSameBytes) {
  writeFile("a.txt", text(30));
  writeFile("b.bin", noise(500, 9));
  std::string first;
  // Both rounds open the files in the same order, and the second writes over the first one's
  // result.
  for (int round = 0; round < 2; ++round) {
    FileManager writer(true);
    engine.pFileManager = &writer;
    writer.useWad("out.dat");
    readStream(writer.open("b.bin"), 0);
    readStream(writer.open("a.txt"), 0);
    ASSERT_TRUE(writer.saveSubWadTo("out.dat", "out.dat", true));
    engine.pFileManager = nullptr;
    if (round == 0) first = readFile("out.dat");
  }
  EXPECT_EQ(readFile("out.dat"), first);
  EXPECT_FALSE(std::filesystem::exists("out.dat.part"));
}

TEST_F(FileManagerWriter, RefusesNamesAnArchiveCannotHold) {
  // The name field has 80 bytes including the terminating zero, so 79 characters are the most it
  // can hold.
  std::string longName(80, 'n');
  writeFile(longName, "x");
  writeFile("ok", "y");
  FileManager writer(true);
  engine.pFileManager = &writer;
  writer.useWad("out.dat");
  readStream(writer.open(longName), 0);
  readStream(writer.open("ok"), 0);
  EXPECT_FALSE(writer.saveSubWadTo("out.dat", "out.dat", false));
  EXPECT_TRUE(writer.wadMap.empty());  // the group is forgotten either way
  // One impossible name stops the whole group: "ok" alone would have fitted, yet no archive is
  // written.
  EXPECT_FALSE(std::filesystem::exists("out.dat"));
  EXPECT_NE(log().find("WARNING: FileManager::saveSubWad(): '" + longName + "' cannot be named"), std::string::npos);

  writer.useWad("no/such/folder.dat");
  // The failed save emptied the map, so "ok" can join another group instead of being skipped as
  // already known.
  readStream(writer.open("ok"), 0);
  EXPECT_FALSE(writer.saveSubWad("no/such/folder.dat", false));
  engine.pFileManager = nullptr;
}

TEST(FileStreams, OpenFailuresAndMemoryReads) {
  FileStream missing("/nonexistent/file", FileStream::MODE_READ);
  char b[8];
  EXPECT_FALSE(missing.bOk);
  EXPECT_EQ(missing.size, -1);
  EXPECT_EQ(missing.read(b, 8), -1);
  EXPECT_FALSE(missing.write("x", 1));
  FileStream folder("/tmp", FileStream::MODE_READ);  // a folder is no data file
  EXPECT_FALSE(folder.bOk);

  MemoryReadStream m(5);
  std::memcpy(m.data, "hello", 5);
  EXPECT_EQ(m.read(b, 3), 3);
  EXPECT_EQ(m.read(b, 3), 2);
  // Only two bytes were left to read, so only the first two of the buffer belong to this call.
  EXPECT_EQ(std::string(b, 2), "lo");
  EXPECT_EQ(m.read(b, 3), 0);
}

// Random damage anywhere in an archive: it is refused, or every entry it lists reads back
// whole (or, for a damaged compressed block, as the empty file) without a read out of bounds.
TEST_F(FileManagerArchive, ArchiveSurvivesRandomDamage) {
  const std::string whole = buildArchive({{"a.ini", text(40), true},
                                          {"b.tga", noise(300, 5)},
                                          {"c/d.ogg", text(10), true, false},
                                          {"e", ""}});
  // A fixed seed, so a failing round can be repeated with the same damage.
  std::mt19937 rng(2024);
  int accepted = 0;
  for (int round = 0; round < 400; ++round) {
    std::string bytes = whole;
    // One to four hits per round. The value is between 1 and 255, so a hit changes the byte it
    // falls on.
    for (int k = 1 + static_cast<int>(rng() % 4); k > 0; --k)
      bytes[rng() % bytes.size()] ^= static_cast<char>(1 + rng() % 255);
    writeFile("damaged.dat", bytes);
    FileManager files;
    engine.pFileManager = &files;
    if (files.useWad("damaged.dat")) {
      ++accepted;
      for (const auto& [name, entry] : files.wadMap) {
        int size = -1;
        // Asks for 16 bytes more than the entry holds, so that a read running past its end shows
        // as a longer result.
        std::string got = readStream(files.open(name, &size), static_cast<int>(entry.size) + 16);
        // An empty result is accepted only for a compressed entry, where unpacking can fail. A
        // stored one must keep its full length; its content is not compared, since damaged bytes
        // there read back as they are.
        const bool emptied = entry.storedSize != entry.size && got.empty() && size == 0;
        EXPECT_TRUE(got.size() == entry.size || emptied) << round << " " << name;
      }
    }
    engine.pFileManager = nullptr;
  }
  EXPECT_GT(accepted, 0);  // damage inside data blocks leaves the directory readable
}
