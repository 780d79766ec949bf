// The program's classes against the design's class tree: every object class it lists registers
// with the parent it lists, but for the differences named below (and in docs/classes.md), each
// with its reason. A class of the program's own beyond the tree takes its place from the parent
// it declares and must hang below the tree; every message is a declared call or one of the
// engine's own. A class that leaves the tree or moves under another parent shows here first.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ProgramClasses.h"
#include "engine/core/RPC.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RuntimeClass.h"
#include "engine/core/RuntimeClassManager.h"

namespace {

struct Branch {
  const char* parent;  // null for the roots
  std::vector<const char*> children;
};

// The design's tree of object classes by the parent each registers (message classes apart). The
// pause and comment screens are the two overlay screens it names without a class name.
const std::vector<Branch> DESIGN_TREE = {
    {nullptr, {
        "BasicLink", "ErrorManager", "FileManager", "Logger", "Oxa", "OxaAudio", "OxaGraphics",
        "OxaInput", "OxaNetwork", "RPC", "ResourceManager", "TimeKeeper"
    }},
    {"BasicLink", {
        "OxaBase"
    }},
    {"OxaBase", {
        "Camera", "Console", "Context", "FontGDI", "FontQuad", "FontQuadCacheEntry", "HitSphere",
        "Mover", "MoverSequence", "NetBezierPath", "OxaBasePointer", "PlayerInfo", "Property",
        "Renderable", "RootObject", "Skin", "Sound", "SoundChannel", "Texture", "VertexBuffer",
        "Wave"
    }},
    {"Context", {
        "ContextAutoConfigure", "ContextBlender", "ContextManager", "GameController", "GameHud",
        "SkippableOverlay"
    }},
    {"Mover", {
        "MoverAlongNetPath", "MoverAttack", "MoverFixed", "MoverIdle", "MoverLinear",
        "MoverLissajous", "MoverNetPathPoint", "MoverProgress", "MoverSpin", "MoverWait"
    }},
    {"Property", {
        "PropertyBool", "PropertyBYTE", "PropertyContainer", "PropertyDouble", "PropertyDWORD",
        "PropertyFloat", "PropertyInt", "PropertyPointer", "PropertyUColor", "PropertyUString"
    }},
    {"Renderable", {
        "BossEggCannonPart", "GameObject", "SatelliteDock"
    }},
    {"RootObject", {
        "MyRootObject"
    }},
    {"Skin", {
        "Quad"
    }},
    {"Wave", {
        "WaveBarrierIntroduction", "WaveBossAppleCore", "WaveBossChef", "WaveBossCrabA",
        "WaveBossCrabB", "WaveBossCrabC", "WaveBossEggCannon", "WaveBossEggCity",
        "WaveBossInfinichick", "WaveBossInvader", "WaveBossMotherRuz4", "WaveBossMultiplicity",
        "WaveBossSuperchick", "WaveBubbleBath", "WaveBulletSpray", "WaveViruvorRings",
        "WaveViruvorsNChicks", "WaveViruvorsNChicks2", "WaveCircus", "WaveClassic2x2A",
        "WaveClassic2x2B", "WaveClassic2x2C", "WaveClassicAttack", "WaveClassicCircular",
        "WaveClassicComb", "WaveClassicFlag", "WaveClassicInterleaved", "WaveClassicSwoop",
        "WaveClassicWobble", "WaveCyclone", "WaveDescendingBarriers", "WaveDescendingFencePairs",
        "WaveDroidAttack", "WaveDroidHorizontal", "WaveDroidRows", "WaveDroidSurround",
        "WaveDroidsPath", "WaveEggshellIntroduction", "WaveEggshells", "WaveEnemyCrossing",
        "WaveFeatherAmbush", "WaveFeatherBelt", "WaveFenceBarrier", "WaveFenceGrid",
        "WaveFortification", "WaveGyroscopeMalfunction", "WaveInvaderCrossing", "WaveInvaderFlyBy",
        "WaveRodevizi", "WaveOnslaught360", "WaveOverlappingSquares", "WaveRecursiveBall",
        "WaveRecursiveSquare", "WaveRollingBall", "WaveRoulette", "WaveSafebox",
        "WaveSafeboxIntroduction", "WaveSector", "WaveShootAndScoot", "WaveSpiral",
        "WaveSupernova", "WaveSupernovaSafebox", "WaveSurroundFences", "WaveSurroundFootball",
        "WaveSurroundMorph", "WaveSweep1", "WaveSweep2", "WaveSwimming", "WaveThreeRingCircus",
        "WaveUfoIntroduction", "WaveUnlisted1", "WaveUnlisted2", "WaveUnlisted3", "WaveUnlisted4",
        "WaveVendingMachine", "WaveVendingRows"
    }},
    {"ContextBlender", {
        "GameOverlayBlender"
    }},
    {"SkippableOverlay", {
        "OverlayStack", "PauseOverlay", "CommentOverlay"
    }},
    {"MoverNetPathPoint", {
        "MoverNetPathSlot"
    }},
    {"MoverProgress", {
        "MoverPath", "MoverToPoint"
    }},
    {"MoverPath", {
        "MoverPathWeave", "MoverRandomCurve"
    }},
    {"GameObject", {
        "Bullet", "Collectible", "Enemy", "KeyCarrierGlow", "PlayerObject", "Satellite",
        "ShipAttachment", "Shockwave", "SpecialWeapon", "SuperMine", "SuperMissile", "Weapon"
    }},
    {"Bullet", {
        "BulletBolt", "BulletBossInvaderChunk", "BulletDroppings", "BulletElectricityArc",
        "BulletFast", "BulletFlamethrower", "BulletFluGlop", "BulletFork", "BulletInvader",
        "BulletIon", "BulletLaunchChick", "BulletLaunchViruvor", "BulletLaunchFood",
        "BulletNeutron", "BulletRocket", "BulletSwarm", "BulletTaper", "Egg", "Outlet"
    }},
    {"Collectible", {
        "CollectibleCoin", "CollectibleFloatingCoin", "CollectibleFood", "CollectibleGift",
        "CollectibleKey", "CollectiblePowerup"
    }},
    {"Enemy", {
        "Bomb", "BossAppleCore", "BossChick", "BossInfinichick", "BossInvader",
        "BossMotherRuz4Chip", "BossMotherRuz4Structure", "BossSuperchick", "Bubble", "Chick",
        "Viruvor", "CrabSegment", "EnemyAnchor", "EnemyDamageStage", "EnemyGroup",
        "EnemyGroupDamageStage", "Feather", "Fence", "FoodBubble", "Football", "RuzDaveSpaceship",
        "Invader", "IronChefArm", "SupernovaChunk", "UfoBeamer", "UfoBomber", "UfoWreck",
        "UfoZapper"
    }},
    {"Satellite", {
        "SatelliteGun"
    }},
    {"ShipAttachment", {
        "CoronaEffect", "EnergyPull", "FryingPan"
    }},
    {"SpecialWeapon", {
        "MissileLauncher"
    }},
    {"Weapon", {
        "WeaponContinuous", "WeaponFork", "WeaponGatling", "WeaponIon", "WeaponLaser",
        "WeaponMachineGun", "WeaponNeutron", "WeaponSwarm"
    }},
    {"BulletBolt", {
        "BulletBolt1", "BulletBolt2", "BulletBolt3", "BulletBolt4"
    }},
    {"BulletElectricityArc", {
        "BulletElectricityArcBeam", "BulletElectricityArcExtended"
    }},
    {"BulletFast", {
        "BulletGatling", "BulletMachineGun", "BulletMachineGunAlt", "BulletMicrogun",
        "BulletThickLaserRed"
    }},
    {"BulletFork", {
        "BulletForkLevel1"
    }},
    {"BulletIon", {
        "BulletIonLevel1"
    }},
    {"BulletNeutron", {
        "BulletNeutronLevel1", "BulletNeutronLevel2"
    }},
    {"BulletSwarm", {
        "BulletSwarmLevel0", "BulletSwarmLevel1"
    }},
    {"BulletTaper", {
        "BulletTaperBlue", "BulletTaperElectro", "BulletTaperGold", "BulletTaperRings"
    }},
    {"Outlet", {
        "OutletContinuous", "OutletLaser"
    }},
    {"BossChick", {
        "BossChickB"
    }},
    {"BossInfinichick", {
        "BossInfinichickA", "BossInfinichickB"
    }},
    {"BossMotherRuz4Chip", {
        "BossMotherRuz4ChipB"
    }},
    {"BossSuperchick", {
        "BossSuperchickA", "BossSuperchickB"
    }},
    {"Chick", {
        "ChickAlt"
    }},
    {"Viruvor", {
        "ViruvorAlt", "ViruvorRicochet"
    }},
    {"CrabSegment", {
        "CrabSegmentLaser", "CrabSegmentLaunch", "CrabSegmentTentacle"
    }},
    {"EnemyDamageStage", {
        "Astronaut", "Barrier", "Droid", "EggShell", "Safebox", "Ufo"
    }},
    {"EnemyGroup", {
        "BossEggCity", "BossMotherRuz4", "CrabTentacle", "EnemyGroupCappedQueue",
        "EnemyGroupDroids", "EnemyGroupMultiplicity", "EnemyGroupTimedQueue"
    }},
    {"EnemyGroupDamageStage", {
        "BossChef", "BossCrab", "BossEggCannon"
    }},
    {"UfoZapper", {
        "UfoZapperIntro"
    }},
    {"SatelliteGun", {
        "SatelliteFlamethrower", "SatelliteFlugun", "SatelliteMicrogun", "SatelliteRocket"
    }},
    {"WeaponContinuous", {
        "WeaponCrazyBeam", "WeaponLightning", "WeaponPlasma"
    }},
    {"BulletBolt1", {
        "BulletBolt1a", "BulletBolt1b", "BulletBolt1c"
    }},
    {"BulletBolt2", {
        "BulletBolt2a", "BulletBolt2b"
    }},
    {"BulletBolt3", {
        "BulletBolt3a"
    }},
    {"BulletBolt4", {
        "BulletBolt4a"
    }},
    {"BulletElectricityArcExtended", {
        "BulletElectricityArcExtendedBeam"
    }},
    {"BulletGatling", {
        "BulletGatlingLevel1", "BulletGatlingLevel2"
    }},
    {"BulletMachineGun", {
        "BulletMachineGunLevel0", "BulletMachineGunLevel1", "BulletMachineGunLevel2"
    }},
    {"OutletContinuous", {
        "OutletCrazyBeam", "OutletLightning", "OutletPlasma"
    }},
    {"OutletLaser", {
        "OutletLaserLevel1", "OutletLaserLevel2", "OutletLaserLevel3"
    }},
    {"Barrier", {
        "BarrierA", "BarrierApplecore", "BarrierB", "BarrierC", "BarrierD", "BarrierE", "BarrierF"
    }},
    {"Droid", {
        "DroidDrone", "DroidZapper"
    }},
    {"EggShell", {
        "EggShellAlt"
    }},
    {"BossMotherRuz4", {
        "BossMotherRuz4A", "BossMotherRuz4B"
    }},
    {"CrabTentacle", {
        "CrabTentacleLaser", "CrabTentacleLaunch"
    }},
    {"BossChef", {
        "BossChefA"
    }},
    {"BossCrab", {
        "BossCrabA", "BossCrabB", "BossCrabC"
    }},
    {"BossEggCannon", {
        "BossEggCannonA", "BossEggCannonB"
    }},
    {"BulletBolt2a", {
        "BulletBolt2aa"
    }},
    {"DroidZapper", {
        "DroidZapperB"
    }},
    {"CrabTentacleLaunch", {
        "CrabTentacleLaunch1", "CrabTentacleLaunch2", "CrabTentacleLaunch3"
    }},
};

// Classes that register under another parent than the tree's: the parent is the class's base,
// as the classes' own descriptions give it.
const std::map<std::string, std::string> OTHER_PARENTS = {
    {"EnemyGroupDamageStage", "EnemyGroup"},  // "derives from EnemyGroup"
    {"UfoBeamer", "Ufo"},                     // the three UFO kinds derive from Ufo
    {"UfoBomber", "Ufo"},
    {"UfoZapper", "Ufo"},
    {"ViruvorAlt", "ViruvorRicochet"},        // "derives from ViruvorRicochet"
    {"EnemyGroupCappedQueue", "EnemyGroupQueue"},
    {"EnemyGroupTimedQueue", "EnemyGroupQueue"},
};

std::string parentName(const RuntimeClass* c) {
  return c->parent && c->parent != c ? c->parent->cppName : std::string("(root)");
}

bool isMessage(const RuntimeClass* c, const RuntimeClass* rpc) { return c != rpc && c->isKindOf(rpc); }

}  // namespace

// Every class of the tree registers as an object class under the tree's parent (or the one
// OTHER_PARENTS gives), so no class can come between a class of the tree and its parent, nor
// take a class of the tree under it, without failing here. Any other object class is the
// program's own: its place is the parent it declares, which must lead up to a class of the tree
// (not to a root of its own, nor through a message).
TEST(ProgramClassesTree, ObjectClassesAndTheirParentsAreTheDesignsTree) {
  RuntimeClassManager* m = RuntimeClassManager::getInstance();
  m->build();
  const RuntimeClass* rpc = m->findByName("RPC");
  ASSERT_NE(rpc, nullptr);
  std::map<std::string, std::string> want;
  for (const Branch& b : DESIGN_TREE)
    for (const char* child : b.children) {
      EXPECT_TRUE(want.emplace(child, b.parent ? b.parent : "(root)").second) << child << " listed twice";
    }
  EXPECT_EQ(want.size(), 331u) << "41 readable classes, the root object and 289 game object classes";
  for (const auto& [name, parent] : OTHER_PARENTS) {
    ASSERT_EQ(want.count(name), 1u) << name;
    EXPECT_NE(want[name], parent) << name << " needs no exception";
    want[name] = parent;
  }

  std::set<std::string> seen;
  for (const ClassRow& row : programClassTable()) {
    const RuntimeClass* c = m->findByName(row.cppName);
    ASSERT_NE(c, nullptr) << row.cppName;
    auto w = want.find(c->cppName);
    if (w != want.end()) {
      seen.insert(c->cppName);
      EXPECT_FALSE(isMessage(c, rpc)) << c->cppName << " is an object class of the design's tree";
      EXPECT_EQ(parentName(c), w->second) << c->cppName;
      continue;
    }
    if (isMessage(c, rpc)) continue;
    const RuntimeClass* up = c;
    while (up->parent && up->parent != up && !want.count(up->cppName) && !isMessage(up, rpc)) up = up->parent;
    EXPECT_TRUE(want.count(up->cppName) && !isMessage(up, rpc))
        << c->cppName << " is no class of the design's tree and does not hang below one: its parents lead to "
        << up->cppName;
  }
  for (const auto& [name, parent] : want) EXPECT_EQ(seen.count(name), 1u) << name << " does not register";
}

// Every message class registers under the remote-call base and none stands elsewhere in the
// tree; each is a declared call (whose refusals ProgramCallsTest sends) or one of the engine's
// own messages, which their own tests cover; and there are no fewer than the design's.
TEST(ProgramClassesTree, MessageClassesRegisterUnderTheRemoteCallBase) {
  RuntimeClassManager* m = RuntimeClassManager::getInstance();
  m->build();
  const RuntimeClass* rpc = m->findByName("RPC");
  ASSERT_NE(rpc, nullptr);
  // The engine's messages of the object tree, the shared generator and deletions, written by hand.
  const std::set<std::string> engineMessages = {"RPCDestroyChildren", "RPCAddChild",     "RPCRemoveChild",
                                                "RPCPostReplicate",   "RPCPostSpawn",    "RPCSetState",
                                                "RPCGotoState",       "NetRandomSeedRPC", "NetDeleteRPC"};
  int messages = 0;
  for (const ClassRow& row : programClassTable()) {
    const RuntimeClass* c = m->findByName(row.cppName);
    ASSERT_NE(c, nullptr) << row.cppName;
    EXPECT_EQ(c->messageFactory != nullptr, isMessage(c, rpc) || c == rpc) << row.cppName;
    if (!isMessage(c, rpc)) continue;
    ++messages;
    EXPECT_EQ(c->parent, rpc) << row.cppName;
    std::unique_ptr<RPC> probe(c->createMessage());
    EXPECT_TRUE(dynamic_cast<DeclaredCallBase*>(probe.get()) || engineMessages.count(c->cppName))
        << c->cppName << " is a message that no OXA_REMOTE_CALL declares, which the hostile-peer test would not send";
  }
  // The design counts 560 message classes; its classes' descriptions name three fewer, and the
  // program registers two that none names (docs/classes.md tells which and why); calls added
  // since come on top.
  constexpr int DESIGN_MESSAGES = 560, NOT_NAMED_BY_ANY_CLASS = 3;
  for (const char* extra : {"GameControllerCountCheatRPC", "CollectibleSetMotionRPC"}) {
    const RuntimeClass* c = m->findByName(extra);
    ASSERT_NE(c, nullptr) << extra;
    EXPECT_TRUE(isMessage(c, rpc)) << extra;
  }
  EXPECT_GE(messages, DESIGN_MESSAGES - NOT_NAMED_BY_ANY_CLASS + 2);
}
