#include "engine/core/ObjectCast.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Base {
  virtual ~Base() = default;
};
// A first base of its own puts Base at a distance from the whole object, so a remembered
// distance that is wrong shows as a wrong address.
struct Mix {
  virtual ~Mix() = default;
  int padding[7] = {};
};
struct Left : Base {};
struct Both : Mix, Left {};
struct Other : Base {};
struct OtherLeft : Left {};

template <class T>
void expectSameAsDynamicCast(const std::vector<Base*>& objects) {
  for (Base* o : objects) EXPECT_EQ(objectCast<T>(o), dynamic_cast<T*>(o));
}

// Two casts of one kind remembered apart, each over the objects from its own end: neither's
// answer leaks into the other's, and one remembered for a class serves another object of it.
template <class T>
void expectOwnMemosSameAsDynamicCast(const std::vector<Base*>& objects) {
  RememberedCast<T> forward, backward;
  for (size_t i = 0; i < objects.size(); ++i) {
    Base* a = objects[i];
    Base* b = objects[objects.size() - 1 - i];
    EXPECT_EQ(forward(a), dynamic_cast<T*>(a)) << i;
    EXPECT_EQ(backward(b), dynamic_cast<T*>(b)) << i;
  }
}

}  // namespace

TEST(ObjectCast, AgreesWithDynamicCastWhateverClassCameBefore) {
  Both both, secondBoth;
  Left left;
  Other other;
  OtherLeft otherLeft;
  // Runs of one class (the remembered answer reused) and changes of class (asked anew), a
  // failing cast remembered and then a succeeding one of another class, and none at all.
  const std::vector<Base*> objects = {static_cast<Left*>(&both), static_cast<Left*>(&both), &left, &other, &other,
                                      static_cast<Left*>(&both), nullptr, &otherLeft, &left, &otherLeft, &other,
                                      static_cast<Left*>(&secondBoth), static_cast<Left*>(&both)};
  for (int pass = 0; pass < 2; ++pass) {
    expectSameAsDynamicCast<Left>(objects);
    expectSameAsDynamicCast<Mix>(objects);  // a cross-cast: its distance differs from Base's
    expectSameAsDynamicCast<Both>(objects);
    expectSameAsDynamicCast<OtherLeft>(objects);
  }
  expectOwnMemosSameAsDynamicCast<Left>(objects);
  expectOwnMemosSameAsDynamicCast<Mix>(objects);
  expectOwnMemosSameAsDynamicCast<Both>(objects);
  expectOwnMemosSameAsDynamicCast<OtherLeft>(objects);
}
