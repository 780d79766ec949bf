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

}  // namespace

TEST(ObjectCast, AgreesWithDynamicCastWhateverClassCameBefore) {
  Both both;
  Left left;
  Other other;
  OtherLeft otherLeft;
  // Runs of one class (the remembered answer reused) and changes of class (asked anew), a
  // failing cast remembered and then a succeeding one of another class, and none at all.
  const std::vector<Base*> objects = {static_cast<Left*>(&both), static_cast<Left*>(&both), &left, &other, &other,
                                      static_cast<Left*>(&both), nullptr, &otherLeft, &left, &otherLeft, &other};
  for (int pass = 0; pass < 2; ++pass) {
    expectSameAsDynamicCast<Left>(objects);
    expectSameAsDynamicCast<Mix>(objects);  // a cross-cast: its distance differs from Base's
    expectSameAsDynamicCast<Both>(objects);
    expectSameAsDynamicCast<OtherLeft>(objects);
  }
}
