// The players' ships on a server at 60 frames a second and on clients at 6, 37, 144 (with a
// long frame now and then) and 60 half a frame out of step, every ship firing and steered by
// its client, the first one met by
// an egg, a chick or a pick-up at one moment of a fresh life after another: while it enters, in
// its corona, in the corona's last frames and right after them, long after. What each meeting
// leaves (the ships' lives and life states, weapons, heat, places) may not depend on the frame
// rates: back on one frame time, once the field has come to rest, the peers agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <vector>

#include "../waves/WaveField.h"
#include "../waves/WaveProbe.h"
#include "game/core/HitSphere.h"
#include "game/core/Spawn.h"
#include "game/enemies/Chick.h"
#include "game/enemies/Egg.h"
#include "game/movers/MoverSequence.h"
#include "game/pickups/CollectibleGift.h"
#include "game/pickups/CollectiblePowerup.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/session/ShipWeapon.h"

using wavetest::WaveField;

namespace {

constexpr double SERVER_FRAME = 1.0 / 60.0;
constexpr double FAST = 1.0 / 144.0;
const std::vector<std::vector<double>> CLIENT_FRAMES = {
    {1.0 / 6.0}, {1.0 / 37.0}, {FAST, FAST, FAST, FAST, FAST, FAST, FAST, FAST, 1.0 / 15.0}, {SERVER_FRAME}};
// The last client's first frame of each round is half of one: its frames then begin halfway
// through the server's.
const std::vector<double> LEADS = {0.0, 0.0, 0.0, SERVER_FRAME / 2.0};

enum class Meet { EGG, CHICK, POWER_UP, GIFT };

// What meets the first ship, and when: server frames after its re-entry (it lives from frame 60
// on, its corona protects it until frame 180).
struct Meeting {
  const char* name;
  Meet what;
  int after;
};

const Meeting MEETINGS[] = {
    {"an egg while it enters", Meet::EGG, 20},
    {"an egg as it comes alive", Meet::EGG, 59},
    {"an egg in its corona", Meet::EGG, 61},
    {"an egg in the corona's last frames", Meet::EGG, 177},
    {"an egg as the corona goes", Meet::EGG, 179},
    {"an egg right after the corona", Meet::EGG, 181},
    {"an egg long after the corona", Meet::EGG, 300},
    {"a chick while it enters", Meet::CHICK, 30},
    {"a chick in its corona", Meet::CHICK, 120},
    {"a chick as the corona goes", Meet::CHICK, 178},
    {"a chick after the corona", Meet::CHICK, 183},
    {"a chick long after the corona", Meet::CHICK, 250},
    {"a power-up while it enters", Meet::POWER_UP, 10},
    {"a power-up in its corona", Meet::POWER_UP, 100},
    {"a power-up after the corona", Meet::POWER_UP, 190},
    {"a gift in its corona", Meet::GIFT, 70},
    {"a gift as the corona goes", Meet::GIFT, 180},
    {"a gift long after the corona", Meet::GIFT, 280},
};

// The rows of the settings' key table the ships are flown with.
constexpr int LEFT = 0, RIGHT = 1, FIRE = 4;
// The steering keys are let go this many server frames before a meeting, so the ship stands
// where the meeting is made.
constexpr int STEADY_FRAMES = 20;

class ShipsAtFrameRates {
 public:
  ShipsAtFrameRates() {
    // As the game's settings have it: a frame of a sixth of a second is taken whole.
    f.h.env.engine->maxFrameDuration = 0.5;
    f.giveShips();
    ship = static_cast<PlayerObject*>(f.players()[0]->ship.get());
  }

  // The clients on frames of their own, each player's lives back to five, and every ship firing
  // (the keys are every client's).
  void ownFrames() {
    f.h.setFrameTimes(SERVER_FRAME, CLIENT_FRAMES, LEADS);
    for (PlayerInfo* p : f.players()) f.h.asServer([&] { PlayerInfo::setLives(p, 5); });
    hold(FIRE, true);
  }
  void hold(int action, bool bDown) { f.h.input->keyState[f.h.state->settings.keys[action][0]] = bDown ? 0x80 : 0; }
  // The first ship loses its life if it has one and re-enters; true in the server's frame it
  // enters in.
  bool enterAfresh() {
    if (!runUntil([&] { return ship->state == PlayerObject::STATE_ALIVE && !ship->isProtected(); }, 400)) return false;
    f.h.asServer([&] {
      auto* sphere = static_cast<HitSphere*>(ship->hitSpheres.getFirstChild());
      HitSphere::damageOwner(sphere, nullptr, 1, 0, sphere->position.x, sphere->position.y, 0);
    });
    return runUntil([&] { return ship->state == PlayerObject::STATE_ENTERING; }, 300);
  }
  // The meeting made on the server right at the first ship: an egg just above it falling onto
  // it, a chick on it, a pick-up just above it.
  void meet(Meet what) {
    const Vector3 at = ship->basePosition;
    GameController* gc = f.gc;
    f.h.asServer([&] {
      switch (what) {
        case Meet::EGG:
          spawn<Egg>(gc->enemyShotLayer, [&](Egg* egg) {
            Egg::launch(egg, Vector3(at.x, at.y + 40.0f, 0.0f), -std::numbers::pi_v<float> / 2.0f, 400.0f, true, false);
          });
          break;
        case Meet::CHICK:
          spawn<Chick>(gc->enemyLayer, [&](Chick* c) {
            Chick::construct(c);
            MoverSequence::placeAt(c->getMoverSequence(), at, 0.0f, nullptr);
          });
          break;
        case Meet::POWER_UP:
          spawn<CollectiblePowerup>(gc->collectibleLayer, [&](CollectiblePowerup* p) {
            CollectiblePowerup::spawn(p, Vector3(at.x, at.y + 20.0f, 0.0f), nullptr);
          });
          break;
        case Meet::GIFT:
          spawn<CollectibleGift>(gc->collectibleLayer, [&](CollectibleGift* g) {
            CollectibleGift::spawn(g, ShipWeapon::TYPE_MACHINE_GUN - 1, Vector3(at.x, at.y + 20.0f, 0.0f));
          });
          break;
      }
    });
  }
  // Hands off, back on one frame time: the enemies left die, the ships take the server's
  // places, the shots go and the clients' own effects play out. The controller's hold begins
  // again in a frame all share (through the playing stage, which enters nothing): a stage's
  // clock runs from the frame each peer took the change in.
  void comeToRest() {
    hold(FIRE, false);
    f.h.shareFrameTimes();
    wavetest::killEveryEnemyInPlay(f);
    f.h.asServer([&] { OxaBase::netGotoState(f.gc, GameController::PLAYING, 0.0); });
    f.holdStill();
    f.settle();
    wavetest::clearShots(f);
    wavetest::letEffectsPlayOut(f, 5.0);
    wavetest::dropLeftoverBursts(f);
  }
  void serverFrames(int n) { f.h.frames(n); }

  WaveField f{4};
  PlayerObject* ship = nullptr;

 private:
  template <class Done>
  bool runUntil(Done&& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) f.h.frame();
    return done();
  }
};

TEST(PlayerObjectFrameRates, ShipsEndAlikeWhateverMeetsThemOnPeersOfFourFrameRates) {
  ShipsAtFrameRates s;
  PlayerInfo* first = s.f.players()[0];
  int lost = 0, changed = 0, row = 0;
  for (const Meeting& m : MEETINGS) {
    SCOPED_TRACE(m.name);
    s.ownFrames();
    ASSERT_TRUE(s.enterAfresh());
    const int32_t lives = first->lives;
    const int32_t level = s.ship->weapon()->powerLevel, type = s.ship->weapon()->type;
    // Steered to one side or the other, then still for the meeting.
    const int side = row++ % 2 == 0 ? RIGHT : LEFT;
    const int steered = std::max(0, m.after - STEADY_FRAMES);
    s.hold(side, true);
    s.serverFrames(steered);
    s.hold(side, false);
    s.serverFrames(m.after - steered);
    s.meet(m.what);
    s.serverFrames(60);
    lost += lives - first->lives;
    changed += s.ship->weapon()->powerLevel != level || s.ship->weapon()->type != type;
    s.comeToRest();
    EXPECT_EQ(s.f.h.divergence(), "") << wavetest::whatDiverges(s.f);
  }
  // The table meets the ship for real: the eggs and chicks after the corona cost lives, the
  // pick-ups change its weapon.
  EXPECT_GE(lost, 5);
  EXPECT_GE(changed, 5);
}

}  // namespace
