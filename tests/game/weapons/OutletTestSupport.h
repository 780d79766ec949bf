#pragma once
// What the tests of the outlet weapons (beams and laser) share: the outlets of a weapon in the
// order they were made, a weapon of a type and level with its outlets in place on every peer,
// the frame an outlet or a ship aims in, and test objects placed in that frame, alone or in a
// row, for one fire of an outlet or for a scripted run.
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "../session/ArmedSession.h"
#include "../session/SessionTestObjects.h"
#include "engine/core/ChildIterator.h"
#include "game/session/PlayerObject.h"

namespace outlettest {

using sessiontest::TestGameObject;

template <class O>
std::vector<O*> outletsOf(OxaBase* weapon) {
  std::vector<O*> all;
  for (ChildIterator it(weapon); !it.bEnd; it.advance())
    if (auto* o = dynamic_cast<O*>(static_cast<OxaBase*>(it.current))) all.push_back(o);
  return all;
}

// Player 0's ship gets the weapon; three frames bring it and its outlets to every peer.
inline void armOutlets(armedtest::ArmedSession& s, int32_t type, int32_t level) {
  s.h.asServer([&] { PlayerObject::setWeapon(s.ship(0), type, level); });
  s.h.frames(3);
}

// The frame of an aim: x along the angle from the origin, y across it (positive to the left).
struct AimFrame {
  AimFrame(Vector3 from, float angle)
      : origin(from), along(std::cos(angle), std::sin(angle), 0), across(-std::sin(angle), std::cos(angle), 0) {}
  Vector3 at(float x, float y = 0.0f) const { return origin + along * x + across * y; }

  Vector3 origin, along, across;
};

// Test objects in the enemy layer, one sphere each, at the places (x along the frame, y across,
// z the radius); then, two frames later, `before` on them as server code, and two frames after
// that one fire of the outlet, with two frames for the peers to see it.
template <class O>
std::vector<TestGameObject*> fireAtSpheres(armedtest::ArmedSession& s, O* outlet, const AimFrame& frame,
                                           const std::vector<Vector3>& spheres,
                                           const std::function<void(std::vector<TestGameObject*>&)>& before) {
  std::vector<TestGameObject*> targets;
  s.h.asServer([&] {
    for (const Vector3& p : spheres)
      targets.push_back(
          TestGameObject::spawn(s.controllerOf(*s.h.server)->enemyLayer, true, frame.at(p.x, p.y), {{0, 0, p.z}}));
  });
  s.h.frames(2);
  s.h.asServer([&] { before(targets); });
  s.h.frames(2);
  s.h.asServer([&] { outlet->server_onFire(true); });
  s.h.frames(2);
  return targets;
}

// A row of test objects along the frame, the first at `first` and each next one `step` on.
struct TargetRow {
  AimFrame frame;
  float first, step;

  Vector3 place(size_t i, float sway = 0.0f) const { return frame.at(first + step * float(i), sway); }
  // Server code: n of them in the enemy layer, one sphere of the radius each.
  std::vector<TestGameObject*> spawn(armedtest::ArmedSession& s, int n, float radius) const {
    std::vector<TestGameObject*> row;
    s.h.asServer([&] {
      for (int i = 0; i < n; ++i)
        row.push_back(TestGameObject::spawn(s.controllerOf(*s.h.server)->enemyLayer, true, place(size_t(i)),
                                            {{0, 0, radius}}));
    });
    return row;
  }
  // Server code: each one moved across the frame by sway(i).
  void sway(armedtest::ArmedSession& s, const std::vector<TestGameObject*>& row,
            const std::function<float(size_t)>& by) const {
    s.h.asServer([&] {
      for (size_t i = 0; i < row.size(); ++i) {
        const Vector3 p = place(i, by(i));
        TestGameObject::place(row[i], true, p.x, p.y);
      }
    });
  }
};

}  // namespace outlettest
