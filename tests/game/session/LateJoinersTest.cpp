// Objects that join a layer of the game view in the middle of a frame: the server makes them
// there (a shot fired in the enemies' or the ships' tick), a client takes them before its own
// tick of that frame. Every peer steps each of them in that frame, once, so the peers' copies
// stand at the same place from the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "../enemies/ChickenField.h"
#include "ArmedSession.h"
#include "engine/core/BasicLink.h"
#include "engine/core/ChildIterator.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/enemies/Egg.h"
#include "game/enemies/Viruvor.h"
#include "game/projectiles/Bullet.h"
#include "game/session/GameController.h"

using enemytest::ChickenField;
using enemytest::EnemyField;

namespace {

// A local object that counts its steps; on its first one it runs its action (once).
class StepCounter : public OxaBase {
 public:
  void tick(double t, double dt) override {
    ++steps;
    OxaBase::tick(t, dt);
    if (!action) return;
    auto run = std::move(action);
    action = nullptr;
    run(this);
  }
  int steps = 0;
  std::function<void(StepCounter*)> action;
};

StepCounter* counterIn(OxaBase* layer) {
  auto* c = new StepCounter();
  BasicLink::append(c, layer);
  return c;
}

// The object's state copy as its role writes it.
std::string stateOn(NetRole& role, OxaBase* o) {
  role.makeCurrent();
  Packet p;
  o->serializeState(&p);
  NetRole::clearCurrent();
  return std::string(reinterpret_cast<const char*>(p.data()), static_cast<size_t>(p.size()));
}

// How the subject comes into its layer: at the end, at the front (before children the layer
// has stepped already), or, already there, hidden through the layer's step, shown again.
enum class Join { APPEND, FRONT, SHOW };

void join(OxaBase* object, OxaBase* layer, Join how) {
  if (how == Join::SHOW) {
    object->bHidden = false;
    return;
  }
  if (OxaBase* from = object->getParent()) BasicLink::remove(object, from);
  if (how == Join::FRONT) BasicLink::insertBefore(object, layer->firstChild, layer);
  else BasicLink::append(object, layer);
}

}  // namespace

// Server code of the frame: an actor makes or moves the subject in its first step, either in
// the ship layer (which steps after the effect and collectible layers and before the top effect
// layer) or in the rest of the controller's frame, after the view has ticked. The subject is
// stepped once in that frame and once in the next, wherever it went.
TEST(LayerLateJoiners, EveryObjectIsSteppedOnceInTheFrameItJoins) {
  EnemyField f(1);
  GameController* gc = f.gc;
  struct Case {
    const char* what;
    OxaBase* actorIn;
    OxaBase* from;  // null: made by the actor
    OxaBase* to;
    Join how = Join::APPEND;
  } cases[] = {
      {"made in a layer that has stepped", gc->shipLayer, nullptr, gc->effectLayer},
      {"made in a layer still to step", gc->shipLayer, nullptr, gc->topEffectLayer},
      {"moved from a stepped layer to one still to step", gc->shipLayer, gc->effectLayer, gc->topEffectLayer},
      {"moved from a stepped layer to another stepped one", gc->shipLayer, gc->collectibleLayer, gc->effectLayer},
      {"moved from a layer still to step to a stepped one", gc->shipLayer, gc->topEffectLayer, gc->effectLayer},
      {"made after the view's tick", gc, nullptr, gc->collectibleLayer},
      {"moved after the view's tick", gc, gc->topEffectLayer, gc->effectLayer},
      {"made at the front of a layer that has stepped", gc->shipLayer, nullptr, gc->effectLayer, Join::FRONT},
      {"moved to the front of a stepped layer", gc->shipLayer, gc->topEffectLayer, gc->effectLayer, Join::FRONT},
      {"made at the front after the view's tick", gc, nullptr, gc->effectLayer, Join::FRONT},
      {"shown after its layer stepped", gc->shipLayer, gc->effectLayer, gc->effectLayer, Join::SHOW},
      {"shown after the view's tick", gc, gc->topEffectLayer, gc->topEffectLayer, Join::SHOW},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The subject's new layer has a child already: one at its front comes before a stepped one.
    StepCounter* bystander = counterIn(c.to);
    StepCounter* subject = c.from ? counterIn(c.from) : nullptr;
    if (c.how == Join::SHOW) subject->bHidden = true;
    StepCounter* actor = counterIn(c.actorIn);
    actor->action = [&](StepCounter*) {
      if (!subject) subject = new StepCounter();
      join(subject, c.to, c.how);
    };
    const int before = subject ? subject->steps : 0;
    f.frames(1);
    ASSERT_EQ(actor->steps, 1);
    ASSERT_NE(subject, nullptr);
    EXPECT_EQ(subject->steps - before, 1) << "in the frame it joined";
    EXPECT_EQ(subject->getParent(), c.to);
    f.frames(1);
    EXPECT_EQ(subject->steps - before, 2) << "in the next frame";
    EXPECT_EQ(bystander->steps, 2);
    delete subject;
    delete bystander;
    delete actor;
  }
}

// A late joiner that makes another in its own step, into a layer that has stepped: the chain
// is followed to its end in the same frame.
TEST(LayerLateJoiners, WhatALateJoinerMakesIsSteppedInTheSameFrame) {
  EnemyField f(1);
  GameController* gc = f.gc;
  std::vector<StepCounter*> chain;
  OxaBase* layers[] = {gc->effectLayer, gc->collectibleLayer, gc->enemyShotLayer, gc->effectLayer};
  std::function<void(StepCounter*)> makeNext = [&](StepCounter*) {
    if (chain.size() == std::size(layers)) return;
    StepCounter* next = counterIn(layers[chain.size()]);
    chain.push_back(next);
    next->action = makeNext;
  };
  StepCounter* actor = counterIn(gc->shipLayer);
  actor->action = makeNext;
  f.frames(1);
  ASSERT_EQ(chain.size(), std::size(layers));
  for (size_t i = 0; i < chain.size(); ++i) EXPECT_EQ(chain[i]->steps, 1) << "link " << i;
  for (StepCounter* c : chain) delete c;
  delete actor;
}

// A chicken lays its eggs on the server's own timer, in its tick: each egg, in flight, stands
// at the same place on every peer, frame after frame, and the peers agree throughout.
TEST(LayerLateJoiners, AnEnemysShotFiredInTheServersFrameFliesInStepOnEveryPeer) {
  ChickenField f;
  Viruvor* chicken = f.make<Viruvor>({0, 200, 0});
  f.frames(2);
  f.asServer([&] {
    chicken->attackIntervalMin = chicken->attackIntervalMax = 0.05;
    chicken->firstAttackDelay = 0.05;
    chicken->nextAttackTime = 0.0;
  });
  auto eggsOf = [](GameController* gc) {
    std::vector<Egg*> eggs;
    for (ChildIterator it(gc->enemyShotLayer); !it.bEnd; it.advance())
      if (auto* egg = dynamic_cast<Egg*>(static_cast<OxaBase*>(it.current))) eggs.push_back(egg);
    return eggs;
  };
  size_t most = 0;
  for (int frame = 0; frame < 40; ++frame) {
    f.frames(1);
    const std::vector<Egg*> eggs = eggsOf(f.gc);
    most = std::max(most, eggs.size());
    for (Egg* egg : eggs) {
      const std::vector<Egg*> copies = f.copies(egg);
      const std::vector<NetRole*> roles = f.roles();
      for (size_t k = 1; k < copies.size(); ++k) {
        ASSERT_NE(copies[k], nullptr) << "frame " << frame;
        EXPECT_EQ(copies[k]->position.x, egg->position.x) << "frame " << frame << " egg " << egg->objectUID;
        EXPECT_EQ(copies[k]->position.y, egg->position.y) << "frame " << frame << " egg " << egg->objectUID;
        EXPECT_EQ(stateOn(*roles[k], copies[k]), stateOn(*roles[0], egg)) << "frame " << frame;
      }
    }
    ASSERT_EQ(f.h.divergence(), "") << "frame " << frame;
  }
  EXPECT_GE(most, 3u) << "the chicken laid eggs in its own ticks";
}

// A ship's gun fires in the ship's tick, after the player-shot layer has stepped: each bullet
// stands at the same place, in the same state, on every peer in every frame of its flight, and
// the gun's kick eases the ship back alike on every peer in every frame.
TEST(LayerLateJoiners, AShipsShotFiredInTheServersFrameFliesInStepOnEveryPeer) {
  armedtest::ArmedSession s(2);
  s.h.run(0.3);
  int compared = 0;
  bool kicked = false;
  for (int frame = 0; frame < 40; ++frame) {
    s.frame({frame < 20, frame % 3 == 0});
    for (int k = 0; k < 2; ++k) {
      const PlayerObject* ship = s.ship(k);
      for (auto& client : s.h.clients) {
        const PlayerObject* copy = s.on(*client, ship);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->recoilOffset.value, ship->recoilOffset.value) << "frame " << frame << " ship " << k;
        kicked = kicked || ship->recoilOffset.value != 0.0f;
      }
    }
    for (ChildIterator it(s.controllerOf(*s.h.server)->playerShotLayer); !it.bEnd; it.advance()) {
      auto* bullet = dynamic_cast<Bullet*>(static_cast<OxaBase*>(it.current));
      if (!bullet) continue;
      const std::string state = stateOn(*s.h.server, bullet);
      for (auto& client : s.h.clients) {
        Bullet* copy = s.on(*client, bullet);
        ASSERT_NE(copy, nullptr) << "frame " << frame;
        EXPECT_EQ(copy->position.x, bullet->position.x) << "frame " << frame << " bullet " << bullet->objectUID;
        EXPECT_EQ(copy->position.y, bullet->position.y) << "frame " << frame << " bullet " << bullet->objectUID;
        EXPECT_EQ(stateOn(*client, copy), state) << "frame " << frame << " bullet " << bullet->objectUID;
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 50) << "bullets were in flight";
  EXPECT_TRUE(kicked) << "the gun kicked the ships";
  s.h.run(1.0);
  EXPECT_EQ(s.h.divergence(), "");
}
