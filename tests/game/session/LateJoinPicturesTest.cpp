// A player who joins a paused game sees every object with its own picture at once: the join
// copy carries what each object's picture is made from, so nothing waits for a frame of play.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/ResourceManager.h"
#include "engine/core/Oxa.h"
#include "engine/media/Skin.h"
#include "engine/net/NetRole.h"
#include "game/SessionHarness.h"
#include "game/core/Spawn.h"
#include "game/enemies/Chick.h"
#include "game/enemies/Viruvor.h"
#include "game/pickups/CollectibleGift.h"
#include "game/projectiles/BulletBolt.h"
#include "game/projectiles/BulletDroppings.h"
#include "game/session/GameController.h"
#include "game/session/PlayerObject.h"
#include "platform/input/DirectInputKeys.h"
#include "ui/session/PauseOverlay.h"
#include "ui/widgets/MenuButton.h"

using gametest::SessionHarness;

namespace {

// The texture a skin is a frame of ("" without a skin): frames of one texture are one picture
// drawn at another step of its animation.
std::string pictureOf(const Skin* skin) {
  if (!skin) return "";
  const std::string name = oxa->pResourceManager->getName(skin);
  return name.substr(0, name.find(':'));
}

// What an object draws besides its own skin, each part in its own place.
std::vector<const Renderable*> partsOf(const Renderable* o) {
  if (auto* chicken = dynamic_cast<const Viruvor*>(o)) return {&chicken->wings, &chicken->face};
  if (auto* ship = dynamic_cast<const PlayerObject*>(o)) return {&ship->model};
  if (auto* gift = dynamic_cast<const CollectibleGift*>(o)) return {&gift->bow};
  return {};
}

std::string describe(const OxaBase* o) { return std::string(o->getRuntimeClass()->cppName) + " " + std::to_string(o->objectUID); }

}  // namespace

// Wave 0 played for a second, a chicken, a chick, a gift and two kinds of shot added to its
// chicks and the ship, then paused; a second player joins. Before a frame of play each object of the join copy has
// the picture that the first client's copy, drawn frame by frame while it played, has: the
// same texture for its skin and for each part it draws besides (the ship's model, the gift's
// bow, a chicken's wings and face), and the parts in the same place.
TEST(LateJoinPictures, AJoinerOfAPausedGameSeesEveryObjectsPictureAtOnce) {
  SessionHarness h(gametest::makeGameSessionRoot, SessionHarness::WINDOW);  // the pause screen draws
  h.join("Pilot1");
  GameController* gc = h.root()->gameController;
  for (int i = 0; i < 20000 && gc->state != GameController::PLAYING; ++i) h.frame();
  ASSERT_EQ(gc->state, GameController::PLAYING);
  h.run(1.0);
  // Besides the wave's chicks and the ship: a chicken, a chick, a gift and shots of two kinds,
  // drawn for a few frames of play on the first client.
  h.asServer([&] {
    spawn<Chick>(gc->enemyLayer, [](Chick* c) {
      c->position = Vector3(-100, 100, 0);
      Chick::construct(c);
    });
    spawn<Viruvor>(gc->enemyLayer, [](Viruvor* c) {
      c->position = Vector3(-200, 150, 0);
      Viruvor::construct(c);
    });
    spawn<CollectibleGift>(gc->collectibleLayer, [](CollectibleGift* g) { CollectibleGift::spawn(g, 2, Vector3(100, 0, 0)); });
    spawn<BulletDroppings>(gc->enemyShotLayer, [](BulletDroppings* b) { BulletDroppings::launch(b, Vector3(0, 50, 0), 0.0f, 0.0f); });
    spawn<BulletBolt1>(gc->enemyShotLayer, [](BulletBolt1* b) { BulletBolt::launch(b, Vector3(50, 50, 0), 0.0f, 0.0f); });
  });
  h.frames(3);
  h.press(DIK_ESCAPE);
  h.frames(5);
  ASSERT_NE(h.root()->getContextOverlay(), nullptr) << "paused";
  NetRole& early = *h.clients[0];
  NetRole& late = *h.join("Late");
  ASSERT_NE(h.rootOf(late)->getContextOverlay(), nullptr) << "still paused";
  std::set<std::string> seen;
  for (const auto& [uid, object] : late.objectMap) {
    auto* copy = dynamic_cast<Renderable*>(object);
    auto* played = dynamic_cast<Renderable*>(early.findObject(uint32_t(uid)));
    if (!copy || !played) continue;
    seen.insert(copy->getRuntimeClass()->cppName);
    EXPECT_EQ(pictureOf(copy->pSkin), pictureOf(played->pSkin)) << describe(copy);
    const auto parts = partsOf(copy), playedParts = partsOf(played);
    for (size_t i = 0; i < parts.size(); ++i) {
      EXPECT_EQ(pictureOf(parts[i]->pSkin), pictureOf(playedParts[i]->pSkin)) << describe(copy) << " part " << i;
      EXPECT_NEAR(parts[i]->position.x, playedParts[i]->position.x, 1.0f) << describe(copy) << " part " << i;
      EXPECT_NEAR(parts[i]->position.y, playedParts[i]->position.y, 1.0f) << describe(copy) << " part " << i;
    }
  }
  for (const char* kind : {"Viruvor", "Chick", "PlayerObject", "CollectibleGift", "BulletDroppings", "BulletBolt1"})
    EXPECT_TRUE(seen.count(kind)) << kind << " was not in the game";
  // Played on: the pause screen closed by a click, the joiner holds the server's objects, each
  // of its class, and its generator is in step. (The states are not compared: a chick's
  // breathing already differs between the server and the first client in this game.)
  auto* pause = dynamic_cast<PauseOverlay*>(h.rootOf(early)->getContextOverlay());
  ASSERT_NE(pause, nullptr);
  while (pause->timeInState < 1.0) h.frame();
  pause->resumeButton->bClicked = true;
  h.frames(20);
  EXPECT_EQ(h.root()->getContextOverlay(), nullptr);
  for (NetRole* peer : {&early, &late}) {
    EXPECT_EQ(peer->objectMap.size(), h.server->objectMap.size());
    for (const auto& [uid, object] : h.server->objectMap) {
      OxaBase* copy = peer->findObject(uint32_t(uid));
      ASSERT_NE(copy, nullptr) << describe(object);
      EXPECT_EQ(copy->getRuntimeClass(), object->getRuntimeClass()) << describe(object);
    }
    EXPECT_TRUE(peer->random == h.server->random);
  }
}
