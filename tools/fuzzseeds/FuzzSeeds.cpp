// Writes the seed corpora of the fuzz targets: real files of each kind, made by the engine's
// own writers in a scratch folder, so a fuzzer starts from the formats' working paths.
// Usage: bvm_fuzzseeds <corpus folder>             (one subfolder per target is filled)
//        bvm_fuzzseeds --classes <corpus folder>   the seeds that carry class numbers
//        bvm_fuzzseeds --check <corpus folder>     reads those back; fails when they do not decode
// A class number is the class's place in the registry's order, which every class added moves:
// the snapshot and recording seeds are written by the build that fuzzes them (the fuzz
// build's fuzz_seeds target), in the numbering of the classes it links, and are not kept.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "OggWriter.h"
#include "TestSupport.h"
#include "engine/core/DataStream.h"
#include "engine/core/FileManager.h"
#include "engine/core/FileStream.h"
#include "engine/core/GameRandom.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/Oxa.h"
#include "engine/core/SignedBlob.h"
#include "engine/core/TextUtils.h"
#include "engine/media/MemoryImageFile.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Texture.h"
#include "engine/net/HandshakeKey.h"
#include "engine/net/MasterServerMessages.h"
#include "engine/net/NetHarness.h"
#include "engine/net/RoleHarness.h"
#include "engine/net/RoleTestSupport.h"
#include "engine/net/SnapshotPacket.h"
#include "game/app/GameSettings.h"
#include "game/app/ProfileData.h"
#include "game/app/ProfileManager.h"
#include "game/app/ProfileRecord.h"
#include "platform/window/MainWindow.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

std::string corpus;

Bytes readBytes(const std::string& path) {
  std::string s = testsupport::readFile(path);
  return Bytes(s.begin(), s.end());
}

void seed(const std::string& target, const std::string& name, const Bytes& bytes) {
  const fs::path dir = fs::path(corpus) / target;
  fs::create_directories(dir);
  std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
  std::printf("%s/%s: %zu bytes\n", target.c_str(), name.c_str(), bytes.size());
}

void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Loose files, packed by the file manager's archive-creation mode, stored and compressed.
void archives() {
  Oxa engine;
  writeText("ship.tga.ini", "[Skin 0]\r\nleft=0\r\ntop=0\r\nwidth=32\r\nheight=16\r\n\r\n");
  writeText("readme.txt", std::string(600, 'r') + "\r\nshort lines\r\n");
  writeText("empty.txt", "");
  {
    FileManager packer(true);
    engine.pFileManager = &packer;
    packer.useWad("seed.wad");
    for (const char* name : {"ship.tga.ini", "readme.txt", "empty.txt"}) delete packer.open(name);
    const std::map<std::string, WadEntry> recorded = packer.wadMap;
    for (bool compress : {false, true}) {
      packer.wadMap = recorded;
      const std::string out = compress ? "compressed.wad" : "stored.wad";
      if (!packer.saveSubWadTo("seed.wad", out, compress)) std::exit(1);
      seed("ArchiveFuzzer", out, readBytes(out));
    }
    packer.wadMap.clear();
    engine.pFileManager = nullptr;
  }
}

// A settings file as the engine writes it, and a texture side file.
void iniFiles() {
  Oxa engine;
  FileManager files;
  files.bUseWad = false;
  engine.pFileManager = &files;
  {
    MemoryIniFile settings("BVM.cfg");
    settings.setString("Oxa", "warning", "Do NOT modify this file unless you are explicitly instructed to do so!");
    settings.setDouble("Oxa", "maxFrameDuration", 0.5);
    settings.setBool("OxaNetwork", "bEmulateLocalhost", false);
    settings.setDouble("Input", "hardwareMouseScaling", 1.0);
    settings.setInt("Graphics", "ditherDepth", 16);
    settings.setInt("Language", "singleLanguage", -1);
    settings.setString("Language", "languageMask", "YYYYYYYY");
    if (!settings.save()) std::exit(1);
    seed("IniFileFuzzer", "settings.cfg", readBytes("BVM.cfg"));
  }
  {
    MemoryIniFile side("frames.tga.ini");
    for (int i = 0; i < 3; ++i) {
      const std::string section = formatString("Skin %d", i);
      side.setInt(section, "left", 32 * i);
      side.setInt(section, "top", 8 * i);
      side.setInt(section, "width", 31 + i);
      side.setInt(section, "height", 16);
    }
    side.setInt("Skin 1", "origin_adjust_x", -3);
    side.setInt("Skin 2", "origin_adjust_y", 5);
    if (!side.save()) std::exit(1);
    Bytes text = readBytes("frames.tga.ini");
    seed("IniFileFuzzer", "side.ini", text);
    // The frames target: a leading 0 picks the side file, 1 its binary form.
    text.insert(text.begin(), 0);
    seed("TextureFramesFuzzer", "side", text);
  }
  {
    // Archive creation writes the binary form beside the side file; frames need a device.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    GraphicsSettings g;
    g.bFullScreen = false;
    g.screenWidth = 320;
    g.screenHeight = 240;
    engine.pOxaGraphics = new OxaGraphics(g);
    files.bCreateWad = true;
    Texture texture;
    texture.width = texture.realWidth = texture.requestedWidth = 256;
    texture.height = texture.realHeight = texture.requestedHeight = 128;
    texture.loadSkins("frames.tga.ini");
    Bytes preload = readBytes("frames.tga.ini.preload");
    preload.insert(preload.begin(), 1);
    seed("TextureFramesFuzzer", "preload", preload);
    files.bCreateWad = false;
    files.wadMap.clear();
  }
  delete engine.pOxaGraphics;
  engine.pOxaGraphics = nullptr;
  platform::destroyMainWindow();
  engine.pFileManager = nullptr;
}

// What a settings record holds of the clock and the generator, fixed so that every run
// writes the same seeds.
void steady(GameSettings& s) {
  s.installationId = 0x5EED5EED;
  s.sessionStart = 1767225600;
  s.playSeconds = 3600;
  for (HighScoreEntry& e : s.highScores) e.date = e.date ? 1767225600 : 0;
}

// The machine's settings record: defaults, and a played table.
void highScores() {
  testsupport::ScopedDataHome home;
  GameSettings s;
  auto image = [&] {
    steady(s); return Bytes(reinterpret_cast<const uint8_t*>(&s), reinterpret_cast<const uint8_t*>(&s) + sizeof s); };
  seed("HighScoreFuzzer", "defaults", image());
  s.insertHighScore("Ann", 123456, 12, 1, true);
  s.insertHighScore("Bo", 999999, 121, 2, false);
  s.musicVolume = 3;
  s.bFullScreenSetting = false;
  std::strcpy(s.heartbeatText, "hello");
  seed("HighScoreFuzzer", "played", image());
}

// The profiles record as the patch list of its target: its non-zero runs.
Bytes patches(const ProfileManager& m) {
  const auto* image = reinterpret_cast<const uint8_t*>(&m);
  Bytes out;
  for (size_t at = 0; at < sizeof m;) {
    if (!image[at]) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < sizeof m && end - at < 255 && image[end]) ++end;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(at >> (8 * i)));
    out.push_back(static_cast<uint8_t>(end - at));
    out.insert(out.end(), image + at, image + end);
    at = end;
  }
  return out;
}

void profiles() {
  testsupport::ScopedDataHome home;
  seedGameRandom(1);  // the profile ids
  auto m = std::make_unique<ProfileManager>();
  m->addProfile("Ann");
  m->current().career.score = 1234;
  m->current().difficulty = 2;
  m->current().unlocked[3] = true;
  m->current().unlockableOn[3] = 1;
  m->current().medals[0] = 2;
  m->addProfile("Bo");
  m->highScoreIndex = 4;
  seed("ProfileFuzzer", "two", patches(*m));
  for (int i = 0; i < PROFILE_SLOTS; ++i) m->addProfile(formatString("Pilot %d", i));
  m->current().savegameValid[SAVEGAME_WAVE] = true;
  seed("ProfileFuzzer", "full", patches(*m));
}

// An object graph in a snapshot: the session's root bound, a tree of registered and loose objects.
void snapshots() {
  nettest::NetEngine env;
  RuntimeClassManager::getInstance()->build();
  roletest::BareRole saving(*env.network, true);
  saving.makeCurrent();
  saving.registerObject(new roletest::TestRoot(), 1);
  auto* parent = new roletest::Thing();
  parent->value = 10;
  saving.registerObject(parent);
  saving.root->addChild(parent);
  for (int i = 0; i < 3; ++i) {
    auto* c = new roletest::Thing();
    c->value = 11 + i;
    if (i != 1) saving.registerObject(c);
    parent->addChild(c);
  }
  SnapshotPacket out;
  out.doObjectID(saving.root);
  OxaBase* ref = parent;
  out.doPointer2(ref);
  out.doPointer2(ref);
  OxaBase* none = nullptr;
  out.doPointer2(none);
  seed("SnapshotFuzzer", "tree", Bytes(out.data(), out.data() + out.size()));
  NetRole::clearCurrent();
}

// A wave's savegame keeps the time played on the planet and in the game, which bvm_savegame
// measures by the clock: fixed here, like the settings record's clock, so that every run
// writes the same seeds. The content is read as the controller reads it.
Bytes steadyTimes(Bytes content) {
  Packet in(Packet::FLAG_SNAPSHOT, static_cast<int32_t>(content.size()));
  in.doBytes(content.data(), static_cast<int32_t>(content.size()));
  in.rewindToRead();
  int32_t number = 0;
  float progress = 0.0f;
  for (int i = 0; i < 4; ++i) in.doInt(number);  // wave, planet, wave in the planet, difficulty
  in.doRaw(progress);
  in.doRaw(progress);
  in.doInt(number);  // the cheat count
  size_t at = static_cast<size_t>(in.size() - in.remaining());
  if (!in.ok() || at + 2 * sizeof(ProfileRecord) > content.size()) std::exit(1);
  for (int i = 0; i < 2; ++i, at += sizeof(ProfileRecord)) {
    ProfileRecord r;
    std::memcpy(&r, content.data() + at, sizeof r);
    if (r.time > 0.0) r.time = 60.0;
    std::memcpy(content.data() + at, &r, sizeof r);
  }
  return content;
}

// The same savegame at another wave: the controller's first three numbers (the wave, its
// planet and its place in the planet) replaced, the rest as the game wrote it.
Bytes atWave(const Bytes& content, int32_t wave) {
  Packet in(Packet::FLAG_SNAPSHOT, static_cast<int32_t>(content.size()));
  Bytes copy = content;
  in.doBytes(copy.data(), static_cast<int32_t>(copy.size()));
  in.rewindToRead();
  int32_t number = 0;
  for (int i = 0; i < 3; ++i) in.doInt(number);
  if (!in.ok()) std::exit(1);
  Packet out(Packet::FLAG_SNAPSHOT);
  int32_t planet = wave / 10, inPlanet = wave % 10;
  out.doInt(wave);
  out.doInt(planet);
  out.doInt(inPlanet);
  Bytes moved(out.data(), out.data() + out.size());
  moved.insert(moved.end(), content.begin() + (in.size() - in.remaining()), content.end());
  return moved;
}

// The savegames a player's game leaves after a planet's last wave, written by the game itself
// (bvm_savegame plays it; this build has the first planet's waves, so later ones end the
// continued game at once), behind the savegame target's selector byte (0 the wave's, 1 the
// planet's) and without their digest, which the target writes.
void savegames() {
  for (int planet : {1, 6, 11}) {
    const std::string home = fs::absolute(formatString("savegames-%d", planet)).string();
    // Only the savegames count here: a sanitizer build's leak report at its exit does not.
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 \"") + BVM_SAVEGAME_EXE + "\" \"" + home +
                                formatString("\" %d > /dev/null 2>&1", planet);
    if (std::system(command.c_str()) != 0) {
      std::fprintf(stderr, "bvm_savegame failed for planet %d\n", planet);
      std::exit(1);
    }
    int found = 0;
    for (const auto& entry : fs::directory_iterator(home + "/Corvantis/BVM/4.05int")) {
      const std::string ext = entry.path().extension().string();
      if (ext.size() != 10 || (ext[1] != 'W' && ext[1] != 'P')) continue;
      const Bytes file = readBytes(entry.path().string());
      if (file.size() <= 16) std::exit(1);
      Bytes content(file.begin() + 16, file.end());
      if (ext[1] == 'W') content = steadyTimes(content);
      // The first planet's waves are the ones this build plays: the wave's savegame of the
      // first chapter's end, moved back to three of them (the first, one in the middle, the
      // boss), is continued and played on.
      if (ext[1] == 'W' && planet == 1)
        for (int32_t wave : {0, 5, 9}) {
          Bytes moved = atWave(content, wave);
          moved.insert(moved.begin(), static_cast<uint8_t>(SAVEGAME_WAVE));
          seed("SavegameFuzzer", formatString("wave-%d", wave), moved);
        }
      content.insert(content.begin(), static_cast<uint8_t>(ext[1] == 'P' ? SAVEGAME_PLANET : SAVEGAME_WAVE));
      seed("SavegameFuzzer", formatString("%s-%d", ext[1] == 'P' ? "planet" : "wave", 10 * planet), content);
      ++found;
    }
    if (found != 2) std::exit(1);
  }
}

// A client's recording of a session: a join, replicated objects, a call and a delete.
void recordings() {
  testsupport::ScopedDataHome home;
  const std::string path = home.path() + "/session.rec";
  {
    roletest::RoleHarness h;
    h.asServer([&] {
      for (int i = 0; i < 3; ++i) {
        auto* t = new roletest::Thing();
        h.server->registerObject(t);
        OxaBase::netAddChild(h.server->root, t);
      }
    });
    Client* client = h.addClient();
    if (!client->startRecording(path) || !h.connectAll()) std::exit(1);
    h.asServer([&] {
      auto* t = static_cast<roletest::Thing*>(h.server->root->getFirstChild());
      roletest::GrowRPC::send(t, 42);
      h.server->root->getLastChild()->destroy();
    });
    h.frames(60);
    client->recorder.reset();
  }
  seed("SessionPlaybackFuzzer", "session", readBytes(path));
}

bool refuse(const std::string& seedName, const char* why) {
  std::fprintf(stderr, "%s: %s\n", seedName.c_str(), why);
  return false;
}

// The snapshot seed read as its target reads it gives back the tree snapshots() wrote: the
// parent with its two registered children (the loose one is not written), the same object
// again, then none, and nothing left over.
bool snapshotDecodes() {
  const std::string name = "SnapshotFuzzer/tree";
  Bytes bytes = readBytes((fs::path(corpus) / name).string());
  nettest::NetEngine env;
  RuntimeClassManager::getInstance()->build();
  bool bGood = false;
  {
    auto in = std::make_unique<SnapshotPacket>(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty()) in->doBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
    in->rewindToRead();
    roletest::BareRole loading(*env.network, false);
    loading.makeCurrent();
    loading.registerObject(new roletest::TestRoot(), 1);
    in->doObjectID(loading.root);
    OxaBase *first = nullptr, *again = nullptr, *none = nullptr;
    in->doPointer2(first);
    in->doPointer2(again);
    in->doPointer2(none);
    auto* parent = dynamic_cast<roletest::Thing*>(first);
    if (in->ok() && in->remaining() == 0 && parent && again == parent && !none && parent->value == 10) {
      std::vector<int32_t> values;
      for (BasicLink* c = parent->firstChild; c; c = c->next)
        if (auto* t = dynamic_cast<roletest::Thing*>(c)) values.push_back(t->value);
      bGood = values == std::vector<int32_t>{11, 13};
    }
    if (parent && !parent->owner) loading.root->addChild(parent);
    in.reset();
    NetRole::clearCurrent();
  }
  return bGood || refuse(name, "does not give back its tree");
}

// The recording seed played back as its target plays it: to its end without a warning, no
// message refused, and the recorded tree (two of the three things left, the first grown by its
// call) rebuilt.
bool recordingDecodes() {
  const std::string name = "SessionPlaybackFuzzer/session";
  roletest::RoleHarness h;
  const std::string copy = h.env.home.path() + "/input.rec";
  fs::copy_file(fs::path(corpus) / name, copy, fs::copy_options::overwrite_existing);
  auto viewer = std::make_unique<Client>(*h.env.network, "BVM", "Viewer", NetRole::GAME_PLAYBACK, 4.05, 0.05);
  viewer->startPlayback(copy);
  std::vector<int32_t> values;
  for (int i = 0; i < 2000 && viewer->quitReason == 0; ++i) {
    h.frame();
    viewer->tick(0, 0);
    if (viewer->root && viewer->root->getFirstChild()) {
      values.clear();
      for (BasicLink* c = viewer->root->firstChild; c; c = c->next)
        if (auto* t = dynamic_cast<roletest::Thing*>(c)) values.push_back(t->value);
    }
  }
  const bool bGood = viewer->quitReason == NetRole::QUIT_PLAYBACKFINISHED && viewer->refusedMessages == 0 &&
                     h.env.countInLog("WARNING: ") == 0 && values.size() == 2 && values[0] == 42;
  return bGood || refuse(name, "does not play back its session");
}

std::vector<float> tone(int channels, int frames, double step) {
  std::vector<float> out;
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) out.push_back(0.4f * static_cast<float>(std::sin(step * i * (c + 1))));
  return out;
}

void sounds() {
  const Bytes mono = encodeOgg(tone(1, 4000, 0.05), 1, 22050, 0.0f, "seed-mono");
  const Bytes stereo = encodeOgg(tone(2, 3000, 0.03), 2, 44100, 0.0f, "seed-stereo");
  seed("OggDecodeFuzzer", "mono.ogg", mono);
  seed("OggDecodeFuzzer", "stereo.ogg", stereo);
  // Two links of one layout play as one; of two layouts they are refused.
  Bytes chained = mono;
  const Bytes second = encodeOgg(tone(1, 2000, 0.02), 1, 22050, 0.0f, "seed-link");
  chained.insert(chained.end(), second.begin(), second.end());
  seed("OggDecodeFuzzer", "chained.ogg", chained);
  Bytes mixed = mono;
  mixed.insert(mixed.end(), stereo.begin(), stereo.end());
  seed("OggDecodeFuzzer", "mixed.ogg", mixed);
}

// Real datagrams of every kind in the datagram target's framing (route byte, length byte), in
// both directions, with the ids of the target's own session: each as a stranger on another
// machine, a stranger on the peer's machine and a forger with the peer's address would send
// it, and (for the normal ones) as the hostile player's body: the bytes after the id and the
// sequence, without the tag, behind the offset byte 8 that puts it at the receiver's next
// sequence.
void datagrams() {
  uint32_t clientUID = 0;
  {
    nettest::Harness session;  // the target's session: its client's id is drawn alike
    nettest::RecordingHost* client = session.addClient("Pilot");
    for (int i = 0; i < 10 && client->nodes.empty(); ++i) session.step();
    clientUID = client->hostUID;
  }
  nettest::Harness h;
  for (bool toClient : {false, true}) {
    nettest::RecordingHost writer(*h.engine.network, toClient);
    writer.hostUID = toClient ? h.server->hostUID : clientUID;
    writer.playerName = "Pilot";
    writer.attachConnection(new NetConnection(*h.engine.network, NetAddress::of(NetAddress::LOCALHOST, 0)), true);
    NetConnection sink(*h.engine.network, NetAddress::of(NetAddress::LOCALHOST, 0));
    writer.nodes.push_back(std::make_unique<Node>(writer));
    Node* node = writer.nodes.back().get();
    node->address = sink.address;
    node->UID = toClient ? clientUID : h.server->hostUID;
    nettest::keyNode(node, toClient);
    for (int length : {0, 40, 700}) {
      auto m = nettest::messageOf(std::string(static_cast<size_t>(length), 'q'));
      writer.sendMessage(m.get(), node);
    }
    // The nonce and key pair a real peer draws from the secret source are fixed here, so the
    // tool writes the same seeds every run.
    writer.connectNonce = 0x8877665544332211;
    uint8_t secret[HandshakeKey::SIZE];
    for (int i = 0; i < HandshakeKey::SIZE; ++i) secret[i] = static_cast<uint8_t>(0xA0 + i);
    writer.connectKey = std::make_unique<HandshakeKey>(secret);
    writer.sendConnect(sink.address);
    writer.sendChallenge(sink.address, writer.connectNonce, 0x1122334455667788);
    writer.challenger = sink.address;
    writer.challengeCookie = 0x1122334455667788;
    writer.sendConnect(sink.address);
    writer.sendAccept(node);
    writer.sendReject(sink.address, "Incompatible game.");
    writer.sendDisconnect(node);
    int n = 0;
    const char* side = toClient ? "client" : "server";
    auto put = [&](int kind, const uint8_t* bytes, size_t size, const char* what) {
      if (size > 1023) return;
      const uint8_t route = static_cast<uint8_t>((toClient ? 1 : 0) | ((size >> 8) & 3) << 2 | kind << 4);
      // Sized once and filled in place: growing a two-byte vector by the datagram trips a false
      // out-of-bounds warning of GCC's optimiser.
      Bytes framed(2 + size);
      framed[0] = route;
      framed[1] = static_cast<uint8_t>(size);
      std::copy(bytes, bytes + size, framed.begin() + 2);
      seed("NetDatagramFuzzer", formatString("%s-%s-%d", side, what, n++), framed);
    };
    while (Packet* p = sink.receive()) {
      const char* kinds[] = {"stranger", "neighbour", "forged"};
      for (int kind = 0; kind < 3; ++kind) put(kind, p->data(), static_cast<size_t>(p->size()), kinds[kind]);
      uint32_t first = 0;
      p->doRaw(first);
      if (first == NetHost::SPECIAL_MARKER || p->size() < 5 + SessionKey::TAG_SIZE) continue;
      uint32_t sequence = 0;
      p->doUInt(sequence);
      const int32_t bodyAt = p->size() - p->remaining();
      Bytes body{8};
      body.insert(body.end(), p->data() + bodyAt, p->data() + p->size() - SessionKey::TAG_SIZE);
      put(3, body.data(), body.size(), "player");
    }
    writer.nodes.clear();  // no DISCONNECT into the queue on the way out
  }
}

// Exchanges with the master server as its target frames them (a route byte, a length byte and
// the datagram; see fuzz/MasterServerMessageFuzzer.cpp): games that register by echoing their
// cookie, host, wait and are matched, unregister, a cookie gone stale, and forged sources.
void masterServerDatagrams() {
  constexpr uint8_t ECHO = 8, FORGED = 4, LATER = 0x30;
  auto heartbeat = [](uint32_t session, bool bHosting, int32_t players, bool bReply) {
    masterserver::Heartbeat h;
    h.sessionID = session;
    h.bHosting = bHosting;
    h.bReplyRequested = bReply;
    h.productCode = "BVM";
    h.version = 4.05f;
    h.heartbeatValue = 2;
    h.playersConnected = players;
    h.maxPlayers = 4;
    h.text = "hi";
    Packet p(Packet::FLAG_NETWORK, -1);
    masterserver::writeHeartbeat(p, h);
    return Bytes(p.data(), p.data() + p.size());
  };
  auto unregister = [](uint32_t session) {
    Packet p(Packet::FLAG_NETWORK, -1);
    masterserver::writeUnregister(p, session, 0);
    return Bytes(p.data(), p.data() + p.size());
  };
  struct Datagram {
    uint8_t route;
    Bytes bytes;
  };
  auto framed = [](const std::vector<Datagram>& run) {
    Bytes out;
    for (const Datagram& d : run) {
      out.push_back(static_cast<uint8_t>(d.route | ((d.bytes.size() >> 8) & 3) << 6));
      out.push_back(static_cast<uint8_t>(d.bytes.size()));
      out.insert(out.end(), d.bytes.begin(), d.bytes.end());
    }
    return out;
  };
  const Bytes waiting1 = heartbeat(0x1001, false, 0, true), waiting2 = heartbeat(0x1002, false, 0, true);
  const Bytes hosted = heartbeat(0x2001, true, 2, false);
  seed("MasterServerMessageFuzzer", "register", framed({{0, waiting1}, {ECHO, waiting1}}));
  seed("MasterServerMessageFuzzer", "match",
       framed({{0, waiting1}, {ECHO, waiting1}, {1, hosted}, {1 | ECHO, hosted}, {2, waiting2}, {2 | ECHO, waiting2}}));
  seed("MasterServerMessageFuzzer", "pair", framed({{0, waiting1}, {ECHO, waiting1}, {3, waiting2}, {3 | ECHO, waiting2}}));
  seed("MasterServerMessageFuzzer", "unregister",
       framed({{0, waiting1}, {ECHO, waiting1}, {ECHO, unregister(0x1001)}, {ECHO, waiting1}}));
  seed("MasterServerMessageFuzzer", "stale",
       framed({{0, waiting1}, {ECHO, waiting1}, {LATER | ECHO, waiting1}, {LATER | ECHO, waiting1}, {ECHO, waiting1}}));
  seed("MasterServerMessageFuzzer", "forged",
       framed({{FORGED, hosted}, {FORGED | ECHO, hosted}, {1 | FORGED | ECHO, unregister(0x2001)}, {0, waiting1}}));
}

// Images as the engine writes them, behind the image target's selector byte (0 TGA, 1 BMP,
// 2 JPEG; bit 2 asks for the header only).
void images() {
  MemoryImageFile image(12, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 12; ++x) image.pImageData[y * 12 + x] = 0x80000000u | uint32_t(x * 20) << 16 | uint32_t(y * 30);
  const struct {
    const char* name;
    uint8_t selector;
  } kinds[] = {{"image.tga", 0}, {"image.bmp", 1}, {"image.jpg", 2}};
  for (const auto& k : kinds) {
    if (k.selector == 0) image.saveTGA(k.name);
    else if (k.selector == 1) image.saveBMP(k.name);
    else image.saveJPG(k.name, 80);
    Bytes bytes = readBytes(k.name);
    bytes.insert(bytes.begin(), k.selector);
    seed("ImageDecodeFuzzer", k.name, bytes);
  }
}

// Containers as profiles and high scores are kept, signed with the key the target checks.
void signedBlobs() {
  testsupport::ScopedDataHome home;
  GameSettings s;
  steady(s);
  for (int length : {1, 64, static_cast<int>(sizeof s)}) {
    SignedBlob blob;
    if (!blob.pack(&s, length, 0)) std::exit(1);
    seed("SignedBlobFuzzer", formatString("payload-%d", length), Bytes(blob.data, blob.data + blob.size));
  }
}

// Replies of the web service as a stand-in sends them, behind the reply target's first byte
// (bit 0: reset rather than closed; the rest: kilobytes of the last byte after the reply).
void webReplies() {
  const auto reply = [](int status, const std::string& body) {
    return formatString("HTTP/1.1 %d X\r\nContent-Length: %zu\r\nConnection: close\r\n\r\n", status, body.size()) +
           body;
  };
  const struct {
    const char* name;
    uint8_t how;
    std::string bytes;
  } kinds[] = {
      {"address", 0, reply(200, "203.0.113.7:23017")},
      {"address-crlf", 0, reply(200, "203.0.113.7:23017\r\n")},
      {"lines", 0, reply(200, "Service closed\r\nfor \x1E{ff0000}now\x7F\r\n\x1F\x01\x02x\n")},
      {"stored", 0, reply(200, "stored\r\n")},
      {"refused", 0, reply(503, "busy")},
      {"chunked", 0, "HTTP/1.1 200 X\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nok\r\n\r\n0\r\n\r\n"},
      {"unannounced", 0, "HTTP/1.1 200 X\r\nConnection: close\r\n\r\n1.2.3.4:23017\r\n"},
      {"long-header", 2 * 20, "HTTP/1.1 200 X\r\nX-Pad: a"},
      {"long-body", 2 * 70, "HTTP/1.1 200 X\r\nConnection: close\r\n\r\n\n"},
      {"reset", 1, reply(200, "cut")},
  };
  for (const auto& k : kinds) {
    Bytes bytes(1 + k.bytes.size(), k.how);
    std::copy(k.bytes.begin(), k.bytes.end(), bytes.begin() + 1);
    seed("WebReplyFuzzer", k.name, bytes);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 3 ? argv[1] : "";
  if (argc != 2 && mode != "--classes" && mode != "--check") {
    std::fprintf(stderr, "usage: %s [--classes|--check] <corpus folder>\n", argv[0]);
    return 2;
  }
  // SDL keeps per-thread data (its error text) that only its TLS points at, where the leak
  // checker of the test suite's runs does not look: freed before the checker runs.
  std::atexit(SDL_TLSCleanup);
  corpus = fs::absolute(argv[argc - 1]).string();
  const std::string work = testsupport::makeTempDir("fuzzseeds");
  fs::current_path(work);
  int status = 0;
  if (mode == "--check") {
    status = snapshotDecodes() && recordingDecodes() ? 0 : 1;
  } else if (mode == "--classes") {
    snapshots();
    recordings();
  } else {
    archives();
    iniFiles();
    highScores();
    profiles();
    savegames();
    sounds();
    datagrams();
    masterServerDatagrams();
    images();
    signedBlobs();
    webReplies();
  }
  fs::create_directories(corpus);
  fs::current_path(corpus);
  fs::remove_all(work);
  return status;
}
