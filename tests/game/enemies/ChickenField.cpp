#include "ChickenField.h"

#include <string>

#include "engine/core/SoundGroup.h"
#include "engine/media/Skin.h"
#include "engine/media/Sound.h"
#include "engine/media/Texture.h"
#include "game/session/PlayerInfo.h"

namespace enemytest {

namespace {

Texture* framesOf(int n) {
  auto* t = new Texture();
  for (int i = 0; i < n; ++i) t->skins.push_back(new Skin());
  return t;
}

}  // namespace

ChickenField::ChickenField(int clients) : EnemyField(clients, true) {
  auto add = [&](const std::string& name, OxaBase* resource) {
    stand.emplace_back(resource);
    session->resources->addResource(name, resource);
  };
  const struct {
    const char* name;
    int frames;
  } textures[] = {
      {"viruvorWings", WING_FRAMES},      {"viruvorFace", FACE_FRAMES},       {"viruvorBodyStripes", BODY_FRAMES},
      {"viruvorBodyLeotard", BODY_FRAMES}, {"viruvorBodyMetal", BODY_FRAMES}, {"chick", CHICK_FRAMES},
      {"egg", EGG_FRAMES},                {"eggBreak", 4},                    {"bulletDroppings", 4},
      {"smoke", 4},                       {"feather", 4},                     {"invaderBoss", 8},
      {"rodevizIquare", 1},
  };
  for (const auto& t : textures) add(t.name, framesOf(t.frames));
  for (const char* name : {"egg:0", "invaderBullet:0"}) add(name, new Skin());
  for (const char* name : {"eggDrop", "eggBreakSound", "droppingsSound", "zap3"}) add(name, new Sound());
  for (const char* name : {"viruvorPlucks", "ricochets", "viruvorDies", "chickDies"}) {
    auto* sound = new Sound();
    stand.emplace_back(sound);
    auto* group = new SoundGroup();
    group->addSound(sound);
    add(name, group);
  }
}

std::vector<sessiontest::TestGameObject*> ChickenField::giveShips(const std::vector<Vector3>& at, float radius) {
  std::vector<sessiontest::TestGameObject*> ships;
  const std::vector<PlayerInfo*> all = players();
  for (size_t i = 0; i < all.size() && i < at.size(); ++i) {
    sessiontest::TestGameObject* ship = this->ship(at[i], radius, all[i]);
    std::vector<PlayerInfo*> records = copies(all[i]);
    std::vector<sessiontest::TestGameObject*> shipCopies = copies(ship);
    for (size_t k = 0; k < records.size(); ++k) records[k]->ship.setTarget(shipCopies[k]);
    ships.push_back(ship);
  }
  return ships;
}

}  // namespace enemytest
