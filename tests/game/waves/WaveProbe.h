#pragma once
// What the wave script tests read of a peer's layers, and a wave played into its script with
// the generator as it stood right before and after the script.
#include <string>
#include <vector>

#include "WaveField.h"
#include "engine/core/ChildIterator.h"
#include "engine/net/NetRandom.h"
#include "game/enemies/EggShell.h"
#include "game/enemies/EnemyGroupQueue.h"
#include "game/motion/MoverSequence.h"

namespace wavetest {

// The children of one class, in order.
template <class T>
std::vector<T*> childrenOf(OxaBase* o) {
  std::vector<T*> out;
  for (ChildIterator it(o); !it.bEnd; it.advance())
    if (auto* t = dynamic_cast<T*>(static_cast<OxaBase*>(it.current))) out.push_back(t);
  return out;
}

// The layer's children as class names and ids, in order.
inline std::string roster(OxaBase* layer) {
  std::string s;
  for (ChildIterator it(layer); !it.bEnd; it.advance()) {
    auto* o = static_cast<OxaBase*>(it.current);
    s += o->getRuntimeClass()->name + "#" + std::to_string(o->objectUID) + " ";
  }
  return s;
}

// The wave through states 5 and 6 into play (7); the server's generator right before and right
// after the script when asked.
inline bool playWithDraws(WaveField& f, int32_t wave, NetRandom* beforeScript, NetRandom* afterScript) {
  f.h.asServer([&] {
    GameController::setWave(f.gc, wave);
    OxaBase::netGotoState(f.gc, 5, 0.0);
  });
  for (int i = 0; i < 500 && f.gc->state != 6; ++i) {
    if (beforeScript) *beforeScript = f.h.server->random;
    f.h.frame();
  }
  if (afterScript) *afterScript = f.h.server->random;
  return f.runToState(7, 100);
}

// The server's attack timers of the layer's enemies (and of a group's members, waiting or not,
// and of a shell's passenger) stop: no egg is in flight when the peers are compared.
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

// The sequence's mover of the class: the current one, or else the first one queued (a member
// that waits in its queue has not begun its sequence).
template <class T>
T* moverOf(MoverSequence* sequence) {
  if (auto* m = dynamic_cast<T*>(sequence->getCurrent())) return m;
  for (ChildIterator it(sequence); !it.bEnd; it.advance())
    if (auto* m = dynamic_cast<T*>(static_cast<OxaBase*>(it.current))) return m;
  return nullptr;
}

// The number of draws that lead from one state of the generator to another (at most limit).
inline int drawsBetween(NetRandom from, const NetRandom& to, int limit = 2000) {
  for (int n = 0; n <= limit; ++n) {
    if (from == to) return n;
    from.next();
  }
  return -1;
}

}  // namespace wavetest
