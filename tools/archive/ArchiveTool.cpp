// bvm_archive: the engine's archive-creation mode as a command-line tool. It opens every file
// of a folder tree through a file manager in creation mode, writes the recorded group as one
// archive, and then reads the archive back with a file manager in reading mode, as the game
// would, before it reports success.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/DataStream.h"
#include "engine/core/FileManager.h"
#include "engine/core/Logger.h"
#include "engine/core/MemoryFile.h"
#include "engine/core/Oxa.h"

namespace fs = std::filesystem;

namespace {

// Goes to standard output for --help and to standard error after a wrong command line. The limits
// on names are spelled out here and again in nameProblem, so the two must change together.
const char* const USAGE =
    "Usage: bvm_archive [options] FOLDER ARCHIVE\n"
    "       bvm_archive --contents ARCHIVE\n"
    "\n"
    "Packs the files below FOLDER into the data archive ARCHIVE (for example BVM.dat).\n"
    "Each entry is named by the file's path relative to FOLDER with forward slashes\n"
    "(\"gfx/chicken.tga\"); the game looks files up by exactly that text, case included.\n"
    "Names must be shorter than 80 bytes and begin with an ASCII character. Entries are\n"
    "written in name order; packing the same files again gives the same archive, byte for\n"
    "byte. The archive is written beside its final name and renamed into place at the end,\n"
    "then read back and compared with the files before the tool reports success.\n"
    "\n"
    "Options:\n"
    "  -z, --compress        store an entry as a zlib stream when that saves more than 5%\n"
    "  -f, --files LIST      pack only the names listed in the text file LIST, one per\n"
    "                        line, relative to FOLDER (empty lines are skipped)\n"
    "  -x, --exclude PREFIX  leave out names that begin with PREFIX (may be repeated),\n"
    "                        e.g. -x fonts/ to keep the fonts for a sub-archive\n"
    "  -v, --verbose         write the engine's log lines to standard error\n"
    "  -c, --contents ARCHIVE\n"
    "                        list the archive's entries (name, size, stored size) and\n"
    "                        check that every one of them reads back whole\n"
    "  -h, --help            show this text\n"
    "\n"
    "Sub-archives are packed the same way into their own files, for example:\n"
    "  bvm_archive -z -x fonts/ data BVM.dat\n"
    "  bvm_archive -z -f font-files.txt data BVM.dat.fonts\n"
    "\n"
    "Exit status: 0 when the archive was written and verified (or, with --contents, when\n"
    "every entry reads back); 1 on any failure: bad arguments, a missing folder or list,\n"
    "a name that an archive cannot hold, a file that cannot be read, an archive that\n"
    "cannot be written or that does not read back.\n";

// Returns the exit status 1, so a caller can report and leave in one statement: return fail(...).
int fail(const std::string& message) {
  std::fprintf(stderr, "bvm_archive: %s\n", message.c_str());
  return 1;
}

// Binary mode keeps line endings as they are, which matters because pack compares the result byte
// for byte with the archived entry.
bool readWholeFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Reads an entry through the file manager the way the game does.
bool readEntry(FileManager& files, const std::string& name, std::string& out) {
  // The size starts at 0 and a null stream counts as 0 bytes read, so true only means that as many
  // bytes came as were announced. Callers therefore also check that the entry exists or that its
  // recorded size matches.
  int size = 0;
  DataStream* stream = files.open(name, &size);
  // The clamp keeps a negative size from turning into a huge unsigned length.
  out.assign(static_cast<size_t>(std::max(size, 0)), '\0');
  const int got = stream ? readToEnd(*stream, out.data(), size) : 0;
  delete stream;
  return got == size;
}

// Returns the reason why a name cannot be packed, or an empty string when it can. The empty name
// is handled first because later tests look at the first byte.
std::string nameProblem(const std::string& name) {
  if (name.empty()) return "an empty name";
  // The limit itself is refused too. The message has the number written out, so it must follow
  // WAD_NAME_LENGTH.
  if (name.size() >= WAD_NAME_LENGTH) return "longer than 79 bytes";
  if (static_cast<unsigned char>(name[0]) & 0x80) return "begins with a non-ASCII byte";
  if (name.find('\\') != std::string::npos) return "contains a backslash";
  // Entry names are relative paths below the packed folder, never a way out of it.
  if (name[0] == '/') return "is an absolute path";
  // The added slashes let one search find .. as a whole path part anywhere: "a/.." becomes
  // "/a/../" and matches, while "a..b" becomes "/a..b/" and does not.
  if (("/" + name + "/").find("/../") != std::string::npos) return "climbs out of the folder with ..";
  return std::string();
}

// A non-empty contents selects listing; otherwise positional must hold the folder and then the
// archive.
struct Options {
  bool compress = false;
  bool verbose = false;
  std::string filesList;
  std::vector<std::string> excludes;
  std::string contents;
  std::vector<std::string> positional;
};

int listContents(const std::string& archive) {
  FileManager files;
  if (!files.existsOnDisk(archive) || fs::is_directory(archive)) return fail("'" + archive + "' does not exist");
  if (!files.useWad(archive)) return fail("'" + archive + "' is damaged or not an archive");
  int damaged = 0;
  for (const auto& [name, entry] : files.wadMap) {
    if (name == archive) continue;  // the marker of the archive itself
    std::string data;
    // The size is compared with the directory's record as well, since readEntry alone accepts an
    // entry that yields nothing and announces nothing.
    bool whole = readEntry(files, name, data) && data.size() == entry.size;
    std::printf("%10u %10u %s%s\n", entry.size, entry.storedSize, name.c_str(), whole ? "" : "  DAMAGED");
    // Damage is counted, not returned at once, so the listing still covers the remaining entries
    // before the run fails.
    if (!whole) ++damaged;
  }
  if (damaged) return fail(std::to_string(damaged) + " damaged entries in '" + archive + "'");
  return 0;
}

int pack(const Options& options) {
  const fs::path folder = options.positional[0];
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return fail("'" + folder.string() + "' is not a folder");
  // Resolved before the working directory changes. Run from /work with "data BVM.dat", this gives
  // /work/BVM.dat; resolved later it would land inside /work/data.
  const fs::path output = fs::absolute(options.positional[1], ec);
  if (ec) return fail("cannot resolve '" + options.positional[1] + "'");
  if (fs::is_directory(output, ec)) return fail("'" + output.string() + "' is a folder");

  // The set sorts the names, which gives the archive its name order, and drops a name that the
  // list repeats.
  std::set<std::string> names;
  if (!options.filesList.empty()) {
    std::ifstream list(options.filesList);
    if (!list) return fail("cannot read the list '" + options.filesList + "'");
    for (std::string line; std::getline(list, line);) {
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
      if (!line.empty()) names.insert(line);
    }
  } else {
    // Stepping with increment(ec) reports an error through ec instead of throwing. An error ends
    // the loop, and the test after it refuses to pack a partial walk.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file()) continue;
      // The archive being written never packs itself, nor its half-written twin.
      std::error_code same;
      // The comparison may fail when the output does not exist yet. Its error goes to a separate
      // variable, because an error in ec would end the walk.
      if (fs::equivalent(it->path(), output, same) || it->path().filename() == output.filename().string() + ".part")
        continue;
      names.insert(fs::relative(it->path(), folder).generic_string());
    }
    if (ec) return fail("cannot walk '" + folder.string() + "': " + ec.message());
  }
  for (auto it = names.begin(); it != names.end();) {
    // A plain text prefix, also applied to names from a list: "fonts/" drops "fonts/a.ttf" but
    // keeps "fonts.txt". An empty prefix matches every name.
    bool excluded = std::any_of(options.excludes.begin(), options.excludes.end(),
                                [&](const std::string& p) { return it->compare(0, p.size(), p) == 0; });
    // Erasing invalidates the iterator, so the loop goes on from the one that erase returns.
    it = excluded ? names.erase(it) : std::next(it);
  }
  // Every name is checked before anything is written, so one bad name stops the run with an
  // existing archive untouched.
  for (const std::string& name : names) {
    std::string problem = nameProblem(name);
    if (!problem.empty()) return fail("'" + name + "' cannot be archived: " + problem);
    fs::path file = folder / name;
    if (!fs::is_regular_file(file, ec)) return fail("'" + file.string() + "' is not a readable file");
  }

  // Names are relative to the folder, so the file manager works from inside it.
  const fs::path home = fs::current_path(ec);
  fs::current_path(folder, ec);
  if (ec) return fail("cannot enter '" + folder.string() + "'");

  // From here on failures are kept in result instead of returned, so that the working directory is
  // restored at the end.
  int result = 0;
  {
    FileManager writer(true);
    // The engine's pointer refers to a local object and must be cleared before this block ends.
    oxa->pFileManager = &writer;
    const std::string group = output.string();
    writer.useWad(group);
    // Opening is what records a file in creation mode; the stream itself is not needed and is
    // deleted at once.
    for (const std::string& name : names) delete writer.open(name);
    if (!writer.saveSubWadTo(group, group, options.compress)) result = fail("writing '" + group + "' failed");
    oxa->pFileManager = nullptr;
  }
  if (result == 0) {
    // A fresh manager, so the check relies on the written archive and not on what the writer
    // recorded.
    FileManager reader;
    oxa->pFileManager = &reader;
    if (!reader.useWad(output.string())) result = fail("'" + output.string() + "' does not read back");
    for (const std::string& name : names) {
      if (result) break;
      std::string packed, original;
      // Existence in the archive is tested first: the working directory still holds loose files of
      // the same names, and an absent entry read as empty would equal an empty file.
      if (!reader.existsInWad(name) || !readEntry(reader, name, packed) || !readWholeFile(name, original) ||
          packed != original)
        result = fail("'" + name + "' does not read back from '" + output.string() + "'");
    }
    oxa->pFileManager = nullptr;
  }
  fs::current_path(home, ec);
  if (result == 0)
    std::printf("%s: %zu files%s\n", output.string().c_str(), names.size(), options.compress ? ", compressed" : "");
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument as the option's value and moves i past it, even if it begins with a
    // dash. Returns false when no argument is left.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    if (a == "-h" || a == "--help") {
      std::fputs(USAGE, stdout);
      return 0;
    } else if (a == "-z" || a == "--compress") {
      options.compress = true;
    } else if (a == "-v" || a == "--verbose") {
      options.verbose = true;
    } else if (a == "-f" || a == "--files") {
      if (!value(options.filesList)) return fail(a + " needs a file name");
    } else if (a == "-x" || a == "--exclude") {
      std::string prefix;
      if (!value(prefix)) return fail(a + " needs a prefix");
      options.excludes.push_back(prefix);
    } else if (a == "-c" || a == "--contents") {
      if (!value(options.contents)) return fail(a + " needs an archive");
    } else if (a.size() > 1 && a[0] == '-') {
      std::fputs(USAGE, stderr);
      return fail("unknown option '" + a + "'");
    } else {
      // A lone "-" also ends up here, since an option needs at least two characters.
      options.positional.push_back(a);
    }
  }
  const bool listing = !options.contents.empty();
  // Listing takes no positional arguments; packing takes exactly two.
  if ((listing && !options.positional.empty()) || (!listing && options.positional.size() != 2)) {
    std::fputs(USAGE, stderr);
    return 1;
  }

  Oxa engine;
  Logger* logger = options.verbose ? new Logger("/dev/stderr") : nullptr;
  engine.pLogger = logger;
  int result = listing ? listContents(options.contents) : pack(options);
  // The logger is detached before it is deleted, because the engine outlives it until main
  // returns. Without --verbose both steps act on null.
  engine.pLogger = nullptr;
  delete logger;
  return result;
}
