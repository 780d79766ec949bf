#include "engine/net/ObjectRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "engine/core/OxaBase.h"

namespace {

// The registry holds exactly what a plain map holds: every id finds its object, a missing one
// none, and iteration visits each entry once.
void expectSame(const ObjectRegistry& registry, const std::map<int32_t, OxaBase*>& model, const char* when) {
  ASSERT_EQ(registry.size(), model.size()) << when;
  for (const auto& [id, object] : model) ASSERT_EQ(registry.find(id), object) << when << " id " << id;
  using Entries = std::vector<ObjectRegistry::Entry>;
  Entries seen(registry.begin(), registry.end());
  std::sort(seen.begin(), seen.end());
  const Entries expected(model.begin(), model.end());
  ASSERT_EQ(seen, expected) << when;
}

// Ids as a session hands them out (one by one, the old ones going), ids that share their low
// bits (every one aims at the same slot), and random ones, inserted and erased in a random
// order: the removal that closes a gap must never cut a run a later id is found through.
TEST(ObjectRegistry, AgreesWithAMapThroughInsertsAndErases) {
  OxaBase objects[64];
  struct Pattern {
    const char* name;
    int32_t (*id)(int i, std::mt19937& random);
  };
  const Pattern patterns[] = {
      {"consecutive", [](int i, std::mt19937&) { return 2 + i; }},
      {"same low bits", [](int i, std::mt19937&) { return 5 + (i << 12); }},
      {"random", [](int, std::mt19937& random) { return static_cast<int32_t>(random() % 5000 + 1); }},
  };
  for (const Pattern& p : patterns) {
    std::mt19937 random(7);
    ObjectRegistry registry;
    std::map<int32_t, OxaBase*> model;
    for (int i = 0; i < 4000; ++i) {
      const int32_t id = p.id(i, random);
      OxaBase* object = &objects[i % 64];
      EXPECT_EQ(registry.insert(id, object), model.emplace(id, object).second) << p.name << " insert " << id;
      if (random() % 3 == 0 && !model.empty()) {
        auto victim = std::next(model.begin(), static_cast<long>(random() % model.size()));
        EXPECT_TRUE(registry.erase(victim->first)) << p.name << " erase " << victim->first;
        model.erase(victim);
      }
      if (i % 500 == 0) expectSame(registry, model, p.name);
    }
    expectSame(registry, model, p.name);
    for (int32_t missing : {-1, 0, 6000, 5 + (5000 << 12)})
      if (!model.count(missing)) {
        EXPECT_EQ(registry.find(missing), nullptr) << p.name << " " << missing;
        EXPECT_FALSE(registry.erase(missing)) << p.name << " " << missing;
      }
    while (!model.empty()) {
      EXPECT_TRUE(registry.erase(model.begin()->first)) << p.name;
      model.erase(model.begin());
    }
    expectSame(registry, model, p.name);
    EXPECT_TRUE(registry.empty());
  }
}

TEST(ObjectRegistry, RefusesTakenIdsAndNoIds) {
  OxaBase a, b;
  ObjectRegistry registry;
  EXPECT_FALSE(registry.insert(0, &a)) << "0 marks a free slot";
  EXPECT_FALSE(registry.insert(-3, &a));
  EXPECT_TRUE(registry.insert(9, &a));
  EXPECT_FALSE(registry.insert(9, &b)) << "a taken id keeps its object";
  EXPECT_EQ(registry.find(9), &a);
  EXPECT_EQ(registry.size(), 1u);
  registry.clear();
  EXPECT_TRUE(registry.empty());
  EXPECT_EQ(registry.find(9), nullptr);
  EXPECT_TRUE(registry.insert(9, &b));
  EXPECT_EQ(registry.find(9), &b);
}

}  // namespace
