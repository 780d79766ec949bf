#pragma once
// Looking into a running wave from the wave tests: the objects a layer holds, a layer as the
// names and ids of its children (equal strings on two peers mean equal objects in equal order),
// a wave played to its first frame of play with the generator kept as it stood right before its
// script, the enemies' shots cleared, and every enemy in play killed on the server by nobody
// (no points, but counted); the draws between two states of the generator, the enemies' attack
// timers stopped, and a mover queued in a sequence.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "ScriptedPilot.h"
#include "WaveField.h"
#include "engine/core/ChildIterator.h"
#include "engine/core/RuntimeClass.h"
#include "engine/net/NetRandom.h"
#include "game/enemies/EggShell.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyGroupQueue.h"
#include "game/enemies/UfoWreck.h"
#include "game/movers/BezierPath.h"
#include "game/movers/MoverSequence.h"
#include "game/effects/DebrisParticle.h"
#include "game/effects/ParticleBurst.h"
#include "game/pickups/CollectibleFloatingCoin.h"
#include "game/session/PlayerInfo.h"

namespace wavetest {

// The wave built as the controller builds one, by its class id, with any variant, at the planet
// of the row: its start and its script on every peer. With `before`, the server's generator as
// the script finds it.
template <class W>
W* buildWaveByClassId(WaveField& f, const char* className, int32_t wave, int32_t variant, NetRandom* before = nullptr) {
  W* w = nullptr;
  f.h.asServer([&] {
    GameController::setWave(f.gc, wave);
    RuntimeClass* rc = RuntimeClassManager::getInstance()->findById(hashClassName(className));
    w = dynamic_cast<W*>(rc ? rc->createObject() : nullptr);
    if (!w) return;
    f.h.server->registerObject(w);
    Wave::setVariant(w, variant);
    OxaBase::netCallPostReplicate(w);
    OxaBase::netCallPostSpawn(w);
    Wave::startWave(w);
    if (before) *before = f.h.server->random;
    Wave::createWave(w);
  });
  f.h.frames(2);
  return w;
}

template <class T>
std::vector<T*> childrenOf(OxaBase* o) {
  std::vector<T*> out;
  if (!o) return out;
  for (ChildIterator it(o); !it.bEnd; it.advance())
    if (auto* t = dynamic_cast<T*>(static_cast<OxaBase*>(it.current))) out.push_back(t);
  return out;
}

inline std::string roster(OxaBase* layer) {
  std::string s;
  for (ChildIterator it(layer); !it.bEnd; it.advance()) {
    auto* o = static_cast<OxaBase*>(it.current);
    s += o->getRuntimeClass()->name + "#" + std::to_string(o->objectUID) + " ";
  }
  return s;
}

// A ship's explosion throws debris that leaves only once it is drawn off the screen; a headless
// client never draws, so the bursts of a ship lost in the wave are taken off the clients' layers
// by hand (they are local and registered nowhere) before the peers are compared.
inline void dropUndrawnDebris(WaveField& f) {
  for (auto& client : f.h.clients) {
    GameController* gc = f.h.on(*client, f.gc);
    for (OxaBase* layer : {gc->effectLayer, gc->collectibleLayer, gc->enemyShotLayer, gc->lowerEnemyLayer,
                           gc->enemyLayer, gc->playerShotLayer, gc->flareLayer, gc->wingmanLayer,
                           gc->satelliteLayer, gc->shipLayer, gc->topEffectLayer}) {
      for (ParticleBurst* burst : wavetest::childrenOf<ParticleBurst>(layer)) {
        bool debrisOnly = !burst->isValidUID();
        for (OxaBase* piece : wavetest::childrenOf<OxaBase>(burst))
          debrisOnly = debrisOnly && dynamic_cast<DebrisParticle*>(piece);
        if (debrisOnly) burst->destroy();
      }
    }
  }
}

// The wave of the row up to the frame its script ran in, so that what follows is
// seen from the script on; the server's generator right before that frame.
inline bool playToItsScript(WaveField& f, int32_t wave, NetRandom* beforeScript) {
  f.h.asServer([&] {
    GameController::setWave(f.gc, wave);
    OxaBase::netGotoState(f.gc, GameController::NEW_WAVE, 0.0);
  });
  for (int i = 0; i < 500 && f.gc->state != GameController::WAVE_SCRIPT; ++i) {
    if (beforeScript) *beforeScript = f.h.server->random;
    f.h.frame();
  }
  return f.gc->state == GameController::WAVE_SCRIPT;
}

// The players' scores added up, on the server.
inline int32_t totalScore(WaveField& f) {
  int32_t sum = 0;
  for (PlayerInfo* p : f.players()) sum += p->score;
  return sum;
}

// The wave of the row into play; the zoom, when above 0, replaces the wave's own before its
// script runs.
inline bool playAt(WaveField& f, int32_t wave, float zoom = 0.0f, NetRandom* beforeScript = nullptr,
                   NetRandom* afterScript = nullptr) {
  f.h.asServer([&] {
    GameController::setWave(f.gc, wave);
    OxaBase::netGotoState(f.gc, GameController::NEW_WAVE, 0.0);
  });
  f.h.frame();
  if (zoom > 0.0f) f.h.asServer([&] { GameController::setZoom(f.gc, zoom, 1.0f); });
  for (int i = 0; i < 500 && f.gc->state != GameController::WAVE_SCRIPT; ++i) {
    if (beforeScript) *beforeScript = f.h.server->random;
    f.h.frame();
  }
  if (afterScript) *afterScript = f.h.server->random;
  return f.runToState(GameController::PLAYING, 100);
}

// The wave of the row into play at the zoom, its script having drawn from the replicated
// generator `draws` times and no more.
inline void playDrawingOnly(WaveField& f, int32_t wave, float zoom, int draws) {
  NetRandom before, after;
  ASSERT_TRUE(playAt(f, wave, zoom, &before, &after));
  for (int n = 0; n < draws; ++n) before.next();
  EXPECT_TRUE(after == before);
}

// Every peer's current wave as the class (null where it is not), each peer's enemy layers
// listing what the server's do.
template <class W>
std::vector<W*> wavesOnEveryPeer(WaveField& f) {
  std::vector<W*> waves;
  for (GameController* gc : f.controllers()) {
    waves.push_back(dynamic_cast<W*>(gc->getCurrentWave()));
    EXPECT_EQ(roster(gc->enemyLayer), roster(f.gc->enemyLayer));
    EXPECT_EQ(roster(gc->lowerEnemyLayer), roster(f.gc->lowerEnemyLayer));
  }
  return waves;
}

// The enemies' shots in flight taken out on every peer (two frames on), for a comparison that
// must not see them: a shot made while the peers ticked frames of their own lengths stands at
// a place of those frames on each.
inline void clearShots(WaveField& f) {
  f.h.asServer([&] { OxaBase::netDestroyChildren(f.gc->enemyShotLayer); });
  f.h.frames(2);
}

// Frames until the clients' own effects (smoke, feathers: unregistered children of the
// controller's layers, which the comparison sees as a layer with children) have played out, at
// most the seconds given.
inline void letEffectsPlayOut(WaveField& f, double seconds) {
  auto anyLocal = [&] {
    for (auto& client : f.h.clients)
      for (OxaBase* layer : childrenOf<OxaBase>(f.h.on(*client, f.gc)))
        for (OxaBase* o : childrenOf<OxaBase>(layer))
          if (!o->isValidUID()) return true;
    return false;
  };
  for (int i = 0; i < int(seconds / f.h.frameTime) && anyLocal(); ++i) f.h.frame();
}

// What is left of them after that: the debris of a ship's explosion lasts until it is out of
// sight, which a client that draws nothing never finds, so it would stay for ever. Those bursts
// (each client's own, never part of what the peers share) are taken out of the top effect
// layer; every other local object is left alone, its owner may still point at it.
inline void dropLeftoverBursts(WaveField& f) {
  for (auto& client : f.h.clients)
    for (ParticleBurst* burst : childrenOf<ParticleBurst>(f.h.on(*client, f.gc)->topEffectLayer))
      if (!burst->isValidUID()) burst->bDeleted = true;
  f.h.frames(1);
}

// For a failure's message: the class of the object the first divergence names and its parent's.
inline std::string whatDiverges(WaveField& f) {
  const std::string d = f.h.divergence();
  const size_t at = d.find("object ");
  if (at == std::string::npos) return d;
  OxaBase* o = f.h.server->findObject(uint32_t(std::stoul(d.substr(at + 7))));
  if (!o) return d;
  std::string s = d + ": " + o->getRuntimeClass()->name;
  if (OxaBase* parent = o->getParent()) s += " in " + parent->getRuntimeClass()->name + "#" + std::to_string(parent->objectUID);
  // A container's children on each side, the unregistered ones (local effects) as -1.
  auto children = [](OxaBase* c) {
    std::string list;
    for (ChildIterator it(c); !it.bEnd; it.advance()) {
      auto* child = static_cast<OxaBase*>(it.current);
      list.append(" ")
          .append(child->isValidUID() ? child->getRuntimeClass()->name : std::string(typeid(*child).name()))
          .append("#")
          .append(std::to_string(child->objectUID));
    }
    return list;
  };
  s += "; server holds" + children(o);
  if (OxaBase* mine = f.h.on(*f.h.clients[0], o)) s += "; client 1 holds" + children(mine);
  return s;
}

// How the peers differ once the wave's leftovers are gone (enemy shots cleared, the clients'
// effects played out, their ship bursts dropped); "" when they agree.
inline std::string settledDivergence(WaveField& f) {
  clearShots(f);
  letEffectsPlayOut(f, 10.0);
  dropLeftoverBursts(f);
  return f.h.divergence().empty() ? "" : whatDiverges(f);
}

// Every player's score alike on every peer.
inline void expectScoresAgree(WaveField& f) {
  for (PlayerInfo* p : f.players())
    for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, p->score) << p->name;
}

// The number of enemies killed.
inline int killEveryEnemyInPlay(WaveField& f) {
  const std::vector<Enemy*> targets = ScriptedPilot::shootable(*f.h.server);
  f.h.asServer([&] {
    for (Enemy* e : targets) Enemy::die(e, nullptr);
  });
  return int(targets.size());
}

// The wave through its set-up and script into play at its own zoom; the server's generator right
// before and right after the script's frame.
inline bool playWithDraws(WaveField& f, int32_t wave, NetRandom* beforeScript, NetRandom* afterScript) {
  return playAt(f, wave, 0.0f, beforeScript, afterScript);
}

// The server's attack timers of the layer's enemies (and of a group's members, waiting or not,
// and of a shell's passenger) stop: no shot is laid while the peers are compared.
inline void holdFire(OxaBase* layer) {
  for (ChildIterator it(layer); !it.bEnd; it.advance()) {
    auto* o = static_cast<OxaBase*>(it.current);
    if (auto* e = dynamic_cast<Enemy*>(o)) e->attackIntervalMin = 0.0;
    if (auto* q = dynamic_cast<EnemyGroupQueue*>(o)) holdFire(q->getWaiting());
    if (auto* s = dynamic_cast<EggShell*>(o))
      if (auto* inside = dynamic_cast<Enemy*>(s->getContents())) inside->attackIntervalMin = 0.0;
    holdFire(o);
  }
}

// Frames, with the enemies' attacks held, in which every enemy in play is killed by nobody as it
// comes (the pilots and passengers let out of what was killed before), until the wave is won
// or the seconds are up; the number killed. A UFO's wreck is left to fall out of view, as it does in play.
inline int killUntilWon(WaveField& f, double seconds) {
  int killed = 0;
  for (int k = 0; k < int(seconds / f.h.frameTime) && f.gc->state == GameController::PLAYING; ++k) {
    holdFire(f.gc->enemyLayer);
    std::vector<Enemy*> targets;
    for (Enemy* e : ScriptedPilot::shootable(*f.h.server))
      if (!dynamic_cast<UfoWreck*>(e)) targets.push_back(e);
    f.h.asServer([&] {
      for (Enemy* e : targets) Enemy::die(e, nullptr);
    });
    killed += int(targets.size());
    f.h.frame();
  }
  return killed;
}

// Frames, at most the seconds given, until the floating coins have drifted off the field: each
// client turns its own coins as they drift, so the peers are compared without them.
inline void letCoinsDriftOut(WaveField& f, double seconds) {
  for (int i = 0; i < int(seconds / f.h.frameTime); ++i) {
    bool bAny = false;
    for (ChildIterator it(f.gc->collectibleLayer); !it.bEnd && !bAny; it.advance())
      bAny = dynamic_cast<CollectibleFloatingCoin*>(static_cast<OxaBase*>(it.current)) != nullptr;
    if (!bAny) return;
    f.h.frame();
  }
}

// The body as code every peer runs (a wave's script) runs it, on the server: a test replays the
// script's draws on a copy of the generator there.
template <class F>
void asEveryPeer(WaveField& f, F&& body) {
  f.h.asServer([&] {
    NetRole& role = *f.h.server;
    const bool bServer = role.bExecutesOnServer, bClient = role.bExecutesOnClient;
    role.bExecutesOnServer = role.bExecutesOnClient = true;
    body();
    role.bExecutesOnServer = bServer;
    role.bExecutesOnClient = bClient;
  });
}

// The sequence's mover of the class: the current one, or else the first one queued (a member
// that waits in its queue has not begun its sequence).
template <class T>
T* moverOf(MoverSequence* sequence) {
  if (auto* m = dynamic_cast<T*>(sequence->getCurrent())) return m;
  for (ChildIterator it(sequence); !it.bEnd; it.advance())
    if (auto* m = dynamic_cast<T*>(static_cast<OxaBase*>(it.current))) return m;
  return nullptr;
}

// A queue's members in their order: the released ones (its children) first, then those that
// still wait.
inline std::vector<Enemy*> membersOf(EnemyGroupQueue* queue) {
  std::vector<Enemy*> out = childrenOf<Enemy>(queue);
  for (Enemy* e : childrenOf<Enemy>(queue->getWaiting())) out.push_back(e);
  return out;
}

// A queue's members as the class the script made them (null for any other), in their order.
template <class T>
std::vector<T*> membersAs(EnemyGroupQueue* queue) {
  std::vector<T*> out;
  for (Enemy* e : membersOf(queue)) out.push_back(dynamic_cast<T*>(e));
  return out;
}

// The warning ring a wave's start shows: none on the server, one on each client, of the radius
// (100 unless given) at the place given, safe or a danger zone, drawn by the client alone (never
// registered). P is a probe of the wave that records the rings it is asked to show.
template <class P>
void expectRingOnClientsOnly(WaveField& f, P* w, float x, float y, bool bSafe, float radius = 100.0f) {
  EXPECT_TRUE(w->strips.empty()) << "the server shows no ring";
  for (auto& client : f.h.clients) {
    P* copy = f.h.on(*client, w);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->strips.size(), 1u);
    EXPECT_FLOAT_EQ(copy->strips[0].x, x);
    EXPECT_FLOAT_EQ(copy->strips[0].y, y);
    EXPECT_EQ(copy->strips[0].z, 0.0f);
    EXPECT_EQ(copy->strips[0].radius, radius);
    EXPECT_EQ(copy->strips[0].bSafe, bSafe) << (bSafe ? "a safe zone" : "a danger zone");
    EXPECT_EQ(client->nextObjectUID, f.h.server->nextObjectUID) << "the ring is never registered";
  }
}

// A point in the plane within the tolerance of where it should be.
inline void expectPoint(const Vector3& got, const Vector3& want, float tolerance, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
}

// A path's points with their handles, in order.
inline std::vector<std::pair<Vector3, Vector3>> pointsOf(const BezierPath& path) {
  std::vector<std::pair<Vector3, Vector3>> out;
  const BezierSegment* s = path.firstSegment();
  if (!s) return out;
  out.emplace_back(s->p0, s->d0);
  for (; s; s = static_cast<const BezierSegment*>(s->next)) out.emplace_back(s->p1, s->d1);
  return out;
}

// Draws of getF(max) and getI(n) made outside a script, where the generator itself refuses
// draws: what the script drew, replayed from a copy of the generator.
inline float drawF(NetRandom& r, float max) {
  return static_cast<float>(std::fmod(static_cast<double>(r.next()) * max / 4294967295.0, static_cast<double>(max)));
}
inline int drawI(NetRandom& r, uint32_t n) { return int(r.next() % n); }

// The number of draws that lead from one state of the generator to another (at most limit).
inline int drawsBetween(NetRandom from, const NetRandom& to, int limit = 2000) {
  for (int n = 0; n <= limit; ++n) {
    if (from == to) return n;
    from.next();
  }
  return -1;
}

}  // namespace wavetest
