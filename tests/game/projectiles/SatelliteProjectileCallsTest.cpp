// The calls of the satellites' projectiles and of the shockwave as a client reads them: a
// target or an object argument of another class is dropped with a warning, and the object
// keeps what it had.
#include <gtest/gtest.h>

#include "game/HostileCallTest.h"
#include "game/projectiles/BulletFlamethrower.h"
#include "game/projectiles/BulletFluGlop.h"
#include "game/projectiles/Shockwave.h"

using hostilecall::Field;

namespace {

class SatelliteProjectileCallsTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    glop = new BulletFluGlop();
    server.registerObject(glop);
    flame = new BulletFlamethrower();
    server.registerObject(flame);
    wave = new Shockwave();
    server.registerObject(wave);
  }
  BulletFluGlop* glop = nullptr;
  BulletFlamethrower* flame = nullptr;
  Shockwave* wave = nullptr;
};

}  // namespace

TEST_F(SatelliteProjectileCallsTest, ForeignTargetsAndArgumentsAreDropped) {
  const Field at[] = {Field::half(10), Field::half(20)};
  const struct {
    const char* call;
    OxaBase* target;
    std::initializer_list<Field> fields;
    const char* warning;
  } cases[] = {
      // The glop's launch with a flame for its owner, the rocket's at a glop.
      {"BulletFluGlopLaunchRPC", glop, {Field::pointer(flame), at[0], at[1], Field::half(1), Field::half(256)},
       "WARNING: BulletFluGlop::launch()"},
      {"BulletRocketLaunchRPC", glop, {Field::pointer(nullptr), at[0], at[1], Field::half(1), Field::half(100)},
       "WARNING: BulletRocket::launch()"},
      {"BulletFlamethrowerLaunchRPC", glop, {Field::pointer(nullptr), at[0], at[1], Field::half(1)},
       "WARNING: BulletFlamethrower::launch()"},
      {"BulletFlamethrowerSetDamageRPC", glop, {Field::integer(5)}, "WARNING: BulletFlamethrower::setDamage()"},
      // A wave made at a glop, and a hit on a flame as if it were a sphere.
      {"ShockwaveConstructRPC", glop,
       {Field::pointer(nullptr), at[0], at[1], Field::half(250), Field::integer(700), Field::integer(100),
        Field::integer(128), Field::half(1)},
       "WARNING: Shockwave::construct()"},
      {"ShockwaveConstructRPC", wave,
       {Field::pointer(glop), at[0], at[1], Field::half(250), Field::integer(700), Field::integer(100),
        Field::integer(128), Field::half(1)},
       "WARNING: Shockwave::construct()"},
      {"ShockwaveHitRPC", wave, {Field::pointer(flame), Field::integer(500), at[0], at[1]},
       "WARNING: Shockwave::hit()"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    const int warnings = env.countInLog(c.warning);
    deliver(c.call, c.target, c.fields);
    EXPECT_EQ(env.countInLog(c.warning) - warnings, 1);
  }
  EXPECT_EQ(onClient(glop)->speed, 0.0f);
  EXPECT_EQ(onClient(glop)->damage, 1000);
  EXPECT_EQ(onClient(glop)->position.x, 0.0f);
  EXPECT_EQ(onClient(wave)->maxRadius, 0.0f);
  EXPECT_EQ(onClient(wave)->damageKind, 0);
  // The same calls well formed take effect.
  deliver("BulletFluGlopLaunchRPC", glop, {Field::pointer(nullptr), at[0], at[1], Field::half(1), Field::half(256)});
  EXPECT_EQ(onClient(glop)->speed, 256.0f);
  EXPECT_EQ(onClient(glop)->position.x, 10.0f);
  deliver("BulletFlamethrowerSetDamageRPC", flame, {Field::integer(333)});
  EXPECT_EQ(onClient(flame)->damage, 333);
}
