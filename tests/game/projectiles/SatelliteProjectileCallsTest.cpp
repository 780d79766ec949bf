// The calls of the satellites' projectiles and of the shockwave as a client reads them: a
// target of another class, or a hit that names no sphere, is dropped with a warning; an object
// argument of another class refuses the message with a line naming the argument. Either way
// the object keeps what it had.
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

TEST_F(SatelliteProjectileCallsTest, ForeignTargetsAreDroppedForeignArgumentsRefused) {
  const Field at[] = {Field::half(10), Field::half(20)};
  const struct {
    const char* call;
    OxaBase* target;
    std::initializer_list<Field> fields;
    const char* warning;
    bool bRefused;
  } cases[] = {
      // The glop's launch with a flame for its owner, the rocket's at a glop.
      {"BulletFluGlopLaunchRPC",
       glop,
       {Field::pointer(flame), at[0], at[1], Field::half(1), Field::half(256)},
       "WARNING: BulletFluGlopLaunchRPC::serializeArgs(): owner ",
       true},
      {"BulletRocketLaunchRPC",
       glop,
       {Field::pointer(nullptr), at[0], at[1], Field::half(1), Field::half(100)},
       "WARNING: BulletRocketLaunchRPC::execute()",
       false},
      {"BulletFlamethrowerLaunchRPC",
       glop,
       {Field::pointer(nullptr), at[0], at[1], Field::half(1)},
       "WARNING: BulletFlamethrowerLaunchRPC::execute()",
       false},
      {"BulletFlamethrowerSetDamageRPC",
       glop,
       {Field::integer(5)},
       "WARNING: BulletFlamethrowerSetDamageRPC::execute()",
       false},
      // The glop's hits on no sphere.
      {"BulletImpactRPC", glop, {Field::pointer(nullptr), at[0], at[1]}, "WARNING: BulletImpactRPC::execute()", false},
      {"BulletImpactHereRPC", glop, {Field::pointer(nullptr)}, "WARNING: BulletImpactHereRPC::execute()", false},
      // A wave made at a glop or for a glop, a hit on a flame as if it were a sphere, and one
      // on no sphere at all.
      {"ShockwaveConstructRPC",
       glop,
       {Field::pointer(nullptr), at[0], at[1], Field::half(250), Field::integer(700), Field::integer(100),
        Field::integer(128), Field::half(1)},
       "WARNING: ShockwaveConstructRPC::execute()",
       false},
      {"ShockwaveConstructRPC",
       wave,
       {Field::pointer(glop), at[0], at[1], Field::half(250), Field::integer(700), Field::integer(100),
        Field::integer(128), Field::half(1)},
       "WARNING: ShockwaveConstructRPC::serializeArgs(): owner ",
       true},
      {"ShockwaveHitRPC",
       wave,
       {Field::pointer(flame), Field::integer(500), at[0], at[1]},
       "WARNING: ShockwaveHitRPC::serializeArgs(): sphere ",
       true},
      {"ShockwaveHitRPC",
       wave,
       {Field::pointer(nullptr), Field::integer(500), at[0], at[1]},
       "WARNING: ShockwaveHitRPC::execute()",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning);
    const int warnings = env.countInLog(c.warning);
    const uint32_t refused = client.refusedMessages;
    deliver(c.call, c.target, c.fields);
    EXPECT_EQ(env.countInLog(c.warning) - warnings, 1);
    EXPECT_EQ(client.refusedMessages - refused, c.bRefused ? 1u : 0u);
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
