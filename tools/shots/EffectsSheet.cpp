#include "EffectsSheet.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/core/Renderable.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Camera.h"
#include "engine/media/FontQuad.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Quad.h"
#include "engine/media/Texture.h"
#include "game/app/GameState.h"
#include "game/projectiles/BulletSwarm.h"
#include "game/effects/AnimatedParticle.h"
#include "game/beams/ArcDrawable.h"
#include "game/beams/BeamVisual.h"
#include "game/beams/CrazyBeamVisual.h"
#include "game/beams/LaserBeamVisual.h"
#include "game/beams/LightningBeamVisual.h"
#include "game/beams/PlasmaBeamVisual.h"
#include "game/effects/ChildGroup.h"
#include "game/effects/DebrisParticle.h"
#include "game/quads/EffectQuad.h"
#include "game/effects/Effects.h"
#include "game/effects/EggBreak.h"
#include "game/effects/EnergyPullEffect.h"
#include "game/effects/ExhaustEmitter.h"
#include "game/effects/ExplosionRing.h"
#include "game/effects/FeatherParticle.h"
#include "game/effects/FlareSprite.h"
#include "game/effects/GlyphSprite.h"
#include "game/quads/GridQuad.h"
#include "game/effects/HudMarker.h"
#include "game/effects/ParticleBurst.h"
#include "game/effects/SmokePuff.h"
#include "game/effects/SparkFlare.h"
#include "game/effects/SpeechBubble.h"
#include "game/effects/SpinningDebris.h"
#include "game/effects/TimedEmitter.h"
#include "game/beams/WarningBeam.h"
#include "game/effects/WarningStrip.h"
#include "game/projectiles/BulletFluGlop.h"
#include "game/projectiles/BulletRocket.h"
#include "game/projectiles/BulletElectricityArc.h"
#include "game/projectiles/BulletElectricityArcExtended.h"
#include "platform/d3d/D3D8.h"
#include "engine/media/Starfield.h"
#include "engine/net/Client.h"
#include "engine/net/NetRole.h"
#include "game/projectiles/BulletFast.h"
#include "game/projectiles/BulletFluGlop.h"
#include "game/projectiles/BulletFork.h"
#include "game/projectiles/BulletInvader.h"
#include "game/projectiles/BulletIon.h"
#include "game/projectiles/BulletNeutron.h"
#include "game/projectiles/BulletRocket.h"
#include "game/projectiles/SuperMine.h"
#include "game/projectiles/SuperMissile.h"
#include "game/projectiles/BulletTaper.h"
#include "game/enemies/UfoBeamer.h"
#include "game/movers/MoverSequence.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr int COLUMNS = 6;
constexpr float CELL_W = 800.0f / COLUMNS;
// As many rows as the cells fill, sharing the screen's height.
float cellHeight(size_t cells) { return 600.0f / float((cells + COLUMNS - 1) / COLUMNS); }

template <class T>
T* find(const char* name) {
  return static_cast<T*>(oxa->pResourceManager->find(name, true));
}

// A swarm bullet as its clients show it, without a session: a curve shrunk to fit the cell,
// flown at a speed that keeps it there, its trail and glow laid every frame.
class HeldSwarm : public OxaBase {
 public:
  HeldSwarm(BulletSwarm* b, float x, float y) : bullet(b) {
    bullet->launchPosition = Vector3(x, y, 0);
    bullet->setAngle(0.0f);
    const float swerves[] = {0, 14, -12, 6};
    for (int k = 0; k < 4; ++k) bullet->local_addPathPoint(Vector3(40.0f * k, swerves[k], 0), Vector3(15, 0, 0));
    bullet->speed = 400.0f;
    addChild(bullet);
  }
  void tick(double, double dt) override {
    bullet->travelled += bullet->speed * static_cast<float>(dt);
    bullet->updateLook();
    bullet->position = bullet->pathAt(bullet->tailDistance());
    bullet->updateXform();
  }
  BulletSwarm* bullet;
};

// A beam held the way its outlet holds it: laid out again at its length every frame.
class HeldBeam : public OxaBase {
 public:
  HeldBeam(BeamVisual* b, float x, float y, float aLength, float aBow, bool bTouching)
      : beam(b), length(aLength), bow(aBow), bNoisy(bTouching) {
    beam->setPosition(x, y, 0);
    beam->setLength(length, bow, bNoisy);
    addChild(beam);
  }
  void tick(double t, double dt) override {
    OxaBase::tick(t, dt);
    beam->setLength(length, bow, bNoisy);
  }
  BeamVisual* beam;
  float length, bow;
  bool bNoisy;
};

// A satellite's glop or rocket held still in its cell, its look moving on as on a client.
class HeldGlop : public OxaBase {
 public:
  HeldGlop(float x, float y) : glop(new BulletFluGlop()) {
    glop->setPosition(x, y, 0);
    addChild(glop);
  }
  void tick(double, double dt) override { glop->pulse(dt); }
  BulletFluGlop* glop;
};

class HeldRocket : public OxaBase {
 public:
  HeldRocket(float x, float y) : rocket(new BulletRocket()) {
    rocket->setAngle(PI / 2);
    rocket->rotation.z = PI / 2;
    rocket->setPosition(x, y, 0);
    addChild(rocket);
  }
  void tick(double t, double dt) override { rocket->animate(t, dt); }
  BulletRocket* rocket;
};

// An arc as its clients show it, without a session: its skin built as on a peer that draws,
// half way through its life, of a length that fits the cell; a sweeping one turns from
// `from` to `to` as it ages.
class HeldArc : public OxaBase {
 public:
  HeldArc(BulletElectricityArc* a, float x, float y, float length, float from, float to) : arc(a) {
    arc->setPosition(x, y, 0);
    // Drawn at the cell's scale: in play the arcs are scaled up and run off the screen.
    arc->drawScale = 1.0f;
    arc->arcLength = length;
    arc->setScaleXY(1.0f);
    arc->rotation.z = from;
    arc->progressRate = 1.0;
    arc->fadeFraction = 0.125;
    arc->netPostReplicate();
    if ((sweeping = dynamic_cast<BulletElectricityArcExtended*>(arc))) {
      sweeping->sweep.rate = 1.0f;
      sweeping->sweep.setValue(from);
      sweeping->sweep.setTarget(to, 0.0f);
    }
    addChild(arc);
  }
  void tick(double t, double dt) override {
    arc->progress += static_cast<float>(dt);
    if (sweeping) {
      sweeping->sweep.tick(t, dt);
      arc->rotation.z = sweeping->sweep.value;
    }
    arc->updateXform();
    arc->updateLook(t, dt);
  }
  BulletElectricityArc* arc;
  BulletElectricityArcExtended* sweeping = nullptr;
};

// One cell: the effect made at (x, y) (above its name), and the seconds after which it is half way through.
struct Cell {
  const char* name;
  std::function<OxaBase*(float x, float y)> make;
  double half;
};

std::vector<Cell> cells() {
  return {
      {"explosion",
       [](float x, float y) {
         return ParticleBurst::createExplosion(10, x, y, 0, 10, 40, 0, 2 * PI, 1, 1.5f, 0xFFFFFFFF, 0.3, 0.6);
       },
       1.0},
      {"smoke", [](float x, float y) { return Effects::spawnSmoke(x, y, 0, 5, 30, PI / 2, PI, 0.5f, 1, 0.5, 1.0); },
       0.7},
      {"glints",
       [](float x, float y) {
         return ParticleBurst::ParticleBurstGlint(8, x, y, 0, 20, 45, 0, 2 * PI, 0xFFFFE080, 1.0);
       },
       0.5},
      {"vent",
       [](float x, float y) {
         return ParticleBurst::ParticleBurstVent(10, x, y, 0, 20, 45, PI / 2, PI, 0xFFC0E0FF, 1.0);
       },
       0.5},
      {"sparks",
       [](float x, float y) {
         return Effects::spawnSparks(10, find<Skin>("sparkB:0"), x, y, 0, 0, 2 * PI, 60, 120, 0.5f, 1, 1.0);
       },
       0.5},
      {"spark flare", [](float x, float y) { return new SparkFlare(8, x, y, 0, 20, 45, 0, 2 * PI, 0, 1.0f, 1.0); },
       0.2},
      {"debris",
       [](float x, float y) { return Effects::spawnDebris(8, 6, x, y, 0, PI / 2, PI, 40, 80, 1, 1, true, 1.0, 0); },
       0.5},
      {"smoke trails",
       [](float x, float y) {
         return Effects::spawnSmokeTrail(find<Texture>("debrisPanel"), 4, x, y, 0, PI / 2, PI, 60, 100, 0.3f, 0.6f, 0,
                                         1.0, 0.1);
       },
       0.5},
      {"ring",
       [](float x, float y) { return Effects::spawnRing(find<Skin>("ringA:0"), x, y, 0, 0xFFFFC060, 50, 0.5, 1.0); },
       0.5},
      {"smoke puff", [](float x, float y) { return new SmokePuff(x, y, 0, 0, 0, 0.6f, find<Texture>("smoke"), 1.0); },
       0.3},
      {"energy pull", [](float x, float y) { return new EnergyPullEffect(x, y, 0, 1, 0, 1.0, 1.0); }, 0.5},
      {"timed emitter",
       [](float x, float y) {
         return new TimedEmitter(x, y - 30, 0, PI / 2, 60, 0.5f, 0xFFFFFFFF, 0x00FFFFFF, 0xFF606060, 0xFFCCCCCC, 1.0,
                                 0);
       },
       0.5},
      {"flare", [](float x, float y) { return FlareSprite::createBySize(x, y, 0, 0xFFFFFFFF, 1.5f, 1.0); }, 0.25},
      {"warning strip", [](float x, float y) { return WarningStrip::makeDangerZone(x, y, 0, 40); }, 1.5},
      {"warning beam",
       [](float x, float y) {
         auto* b = new WarningBeam(find<Quad>("warningBeam:1"), 64);
         b->setPosition(x, y, 0);
         b->lifetime = 10;
         return b;
       },
       0.5},
      {"arc",
       [](float x, float y) {
         auto* a = new ArcDrawable(find<Quad>("lightning:0"), 100, PI / 4);
         a->setPosition(x - 50, y - 5, 0);
         a->lifetime = 10;
         return a;
       },
       0.25},
      {"speech bubble",
       [](float x, float y) {
         auto* b = new SpeechBubble(0, false);
         b->font = gameState->pFontSmall;
         b->show("Feathers!", 120, 4.0);
         b->setPosition(x - 45, y - 20, 0);
         return b;
       },
       2.0},
      {"HUD marker",
       [](float x, float y) {
         auto* m = new HudMarker("Bonus", "100", 0xFFFFFFFF, 1);
         m->base = Vector3(x + 55, y, 0);
         return m;
       },
       1.0},
      {"egg break",
       [](float x, float y) {
         auto* e = new EggBreak(x, y, 0);
         e->speed = 1;
         return e;
       },
       0.5},
      {"feathers",
       [](float x, float y) {
         auto* group = ParticleBurst::createEmpty();
         for (int i = 0; i < 3; ++i) group->addChild(new FeatherParticle(x, y + 30, 0, 2 * PI * float(i) / 3, 40, i));
         return group;
       },
       0.5},
      {"spinning debris",
       [](float x, float y) { return new SpinningDebris(find<Skin>("debrisPanel:0"), x, y - 20, 0, 30, 90, 0); }, 0.5},
      {"exhaust",
       [](float x, float y) {
         auto* holder = new OxaBase();
         auto* jet = new ExhaustEmitter();
         jet->position = Vector3(x + 30, y, 0);
         jet->angle = PI;
         holder->addChild(jet);
         return holder;
       },
       0.5},
      {"grid quad",
       [](float x, float y) {
         auto* r = new Renderable();
         auto* grid = new GridQuad(32, 4);
         grid->setFromSkin(*find<Quad>("crazyBeam:0"));
         grid->rebuild(100, 6, 30);
         r->pSkin = grid;
         r->bOwnsSkin = true;
         r->setPosition(x, y, 0);
         return r;
       },
       0},
      {"effect quad",
       [](float x, float y) {
         auto* r = new Renderable();
         auto* q = new EffectQuad();
         q->copyFrom(*find<Quad>("crazyBeam:0"));
         q->setBend(PI / 2);
         r->pSkin = q;
         r->bOwnsSkin = true;
         // The beam frame spans the whole texture's width, twice the cell's.
         r->scale = Vector3(0.35f, 0.35f, 1);
         r->setPosition(x, y, 0);
         return r;
       },
       0},
      /* the swarm launcher's trails and the flare of its hits */
      {"swarm trail", [](float x, float y) { return new HeldSwarm(new BulletSwarmLevel0(), x - 60, y); }, 0.25},
      {"swarm at 20", [](float x, float y) { return new HeldSwarm(new BulletSwarmLevel1(), x - 60, y); },
       0.25},
      {"swarm hit",
       [](float x, float y) { return new FlareSprite(find<Skin>("flareMy:2"), x, y, 0, 0xFFFFFFFF, 1.0f, 4.0); }, 0.1},
      /* the weapons' beams */
      {"plasma beam", [](float x, float y) { return new HeldBeam(new PlasmaBeamVisual(), x - 55, y, 110, 0, false); },
       0.5},
      {"plasma touching",
       [](float x, float y) { return new HeldBeam(new PlasmaBeamVisual(), x - 55, y, 110, 0, true); }, 0.5},
      {"lightning",
       [](float x, float y) { return new HeldBeam(new LightningBeamVisual(), x - 55, y, 110, 0.5f, false); }, 0.5},
      {"crazy beam",
       [](float x, float y) { return new HeldBeam(new CrazyBeamVisual(), x - 55, y, 110, 0, false); }, 0.5},
      {"laser", [](float x, float y) { return new LaserBeamVisual(x - 55, y, 0, 110, 0, 3); }, 0.1},
      /* the satellites' projectiles and their blasts, the rings at a cell's size */
      {"flu glop", [](float x, float y) { return new HeldGlop(x, y); }, 0.25},
      {"rocket", [](float x, float y) { return new HeldRocket(x, y + 25); }, 0.25},
      {"glop ring",
       [](float x, float y) {
         auto* holder = new OxaBase();
         if (ExplosionRing* ring = BulletFluGlop::burstRing(Vector3(x, y, 0), 50)) holder->addChild(ring);
         return holder;
       },
       0.5},
      {"rocket rings",
       [](float x, float y) {
         auto* holder = new OxaBase();
         BulletRocket::blastRings(Vector3(x, y, 0), 50, holder);
         return holder;
       },
       1.0},
      {"glyphs",
       [](float x, float y) {
         auto* g = new ChildGroup(gameState->pFontMedium, x, y, 0, true, 0x14);
         g->build("WAVE 1", 3.0);
         return g;
       },
       1.0},
      /* the bosses' electric arcs */
      {"electric arc",
       [](float x, float y) { return new HeldArc(new BulletElectricityArcBeam(), x - 55, y, 110, 0, 0); }, 0.5},
      {"arc mid-sweep",
       [](float x, float y) {
         return new HeldArc(new BulletElectricityArcExtendedBeam(), x - 40, y - 25, 90, 0, PI / 2);
       },
       0.5},
  };
}

// A projectile as a peer makes it from the server's launch call, registered with the role.
template <class T>
T* registered() {
  auto* shot = new T();
  static_cast<NetRole*>(THEROLE)->registerObject(shot);
  return shot;
}

// The beaming UFO as a peer makes it from the server's construct call, standing in its cell
// under a holder that ticks and draws it with what it fires: its warning line, or its beam
// half open. Both point straight down, off the sheet's last row.
OxaBase* beamerCell(float x, float y, bool bFiring) {
  auto* holder = new OxaBase();
  auto* ufo = registered<UfoBeamer>();
  UfoBeamer::construct(ufo);
  ufo->netPostReplicate();
  // Level, as its waves fly it: no turn toward the heading.
  MoverSequence::setFacingMode(ufo->getMoverSequence(), 0);
  MoverSequence::placeAt(ufo->getMoverSequence(), Vector3(x, y + 20, 0), 0.0f, nullptr);
  holder->addChild(ufo);
  if (bFiring) {
    auto* beam = registered<BulletTaperBlue>();
    BulletTaper::launch(beam, ufo, Vector3(x, y + 20, 0), -PI / 2, PI / 16, 2.0, 0.25);
    beam->netPostReplicate();
    holder->addChild(beam);
  } else if (WarningBeam* line = ufo->makeWarningBeam(Vector3(x, y + 20, 0), 1.0f)) {
    holder->addChild(line);
  }
  return holder;
}

// Launched straight up from below the cell's middle, each ticked until it has flown into it.
// The flamethrower's flame has no picture of its own (its satellite draws the fire), so it
// is not here.
std::vector<Cell> projectileCells() {
  constexpr float UP = PI / 2;
  auto low = [](float x, float y) { return Vector3(x, y - 30, 0); };
  auto ion = [=](BulletIon* b, float x, float y) -> OxaBase* {
    BulletIon::launch(b, nullptr, low(x, y), UP);
    return b;
  };
  auto neutron = [=](BulletNeutron* b, float x, float y) -> OxaBase* {
    BulletNeutron::launch(b, nullptr, low(x, y), UP);
    return b;
  };
  auto fork = [=](BulletFork* b, float x, float y) -> OxaBase* {
    BulletFork::launch(b, nullptr, low(x, y), UP);
    return b;
  };
  // The fast bullets draw a streak from their launch point: a slow launch keeps it in the cell.
  auto fast = [=](BulletFast* b, float x, float y) -> OxaBase* {
    BulletFast::launch(b, nullptr, Vector3(x, y - 45, 0), UP, 600.0f);
    return b;
  };
  return {
      {"ion blaster", [=](float x, float y) { return ion(registered<BulletIon>(), x, y); }, 0.1},
      {"ion blaster 1", [=](float x, float y) { return ion(registered<BulletIonLevel1>(), x, y); }, 0.1},
      {"neutron", [=](float x, float y) { return neutron(registered<BulletNeutron>(), x, y); }, 0.05},
      {"neutron 1", [=](float x, float y) { return neutron(registered<BulletNeutronLevel1>(), x, y); }, 0.05},
      {"neutron 2", [=](float x, float y) { return neutron(registered<BulletNeutronLevel2>(), x, y); }, 0.05},
      {"fork", [=](float x, float y) { return fork(registered<BulletFork>(), x, y); }, 0.05},
      {"fork 1", [=](float x, float y) { return fork(registered<BulletForkLevel1>(), x, y); }, 0.05},
      {"machine gun", [=](float x, float y) { return fast(registered<BulletMachineGunLevel0>(), x, y); }, 0.1},
      {"machine gun 1", [=](float x, float y) { return fast(registered<BulletMachineGunLevel1>(), x, y); }, 0.1},
      {"machine gun 2", [=](float x, float y) { return fast(registered<BulletMachineGunLevel2>(), x, y); }, 0.1},
      {"gatling", [=](float x, float y) { return fast(registered<BulletGatling>(), x, y); }, 0.1},
      {"gatling 1", [=](float x, float y) { return fast(registered<BulletGatlingLevel1>(), x, y); }, 0.1},
      {"gatling 2", [=](float x, float y) { return fast(registered<BulletGatlingLevel2>(), x, y); }, 0.1},
      {"microgun", [=](float x, float y) { return fast(registered<BulletMicrogun>(), x, y); }, 0.1},
      {"enemy laser", [=](float x, float y) { return fast(registered<BulletThickLaserRed>(), x, y); }, 0.1},
      {"flu glop",
       [=](float x, float y) -> OxaBase* {
         auto* b = registered<BulletFluGlop>();
         BulletFluGlop::launch(b, nullptr, low(x, y), UP, 100.0f);
         return b;
       },
       0.2},
      {"rocket",
       [=](float x, float y) -> OxaBase* {
         auto* b = registered<BulletRocket>();
         BulletRocket::launch(b, nullptr, Vector3(x, y - 45, 0), UP, 150.0f);
         return b;
       },
       0.3},
      {"invader shot",
       [=](float x, float y) -> OxaBase* {
         auto* b = registered<BulletInvader>();
         BulletInvader::launch(b, low(x, y), UP, 100.0f);
         return b;
       },
       0.2},
      {"super missile",
       [=](float x, float y) -> OxaBase* {
         auto* m = registered<SuperMissile>();
         SuperMissile::launch(m, nullptr, low(x, y));
         return m;
       },
       0.1},
      {"super mine",
       [=](float x, float y) -> OxaBase* {
         auto* m = registered<SuperMine>();
         SuperMine::launch(m, nullptr, Vector3(x, y, 0));
         return m;
       },
       0.1},
      /* the beaming UFO, which no wave of the first chapters sends */
      {"UFO warning", [](float x, float y) { return beamerCell(x, y, false); }, 0.5},
      {"UFO beam", [](float x, float y) { return beamerCell(x, y, true); }, 0.25},
  };
}

// The cells in rows of COLUMNS, each effect ticked alone to its own middle in frames of a
// sixtieth of a second, drawn on the star field with its name below it.
// `sheet` holds the effects while they are drawn.
bool drawSheet(OxaBase& sheet, const std::vector<Cell>& all, const std::function<bool()>& save) {
  std::vector<OxaBase*> effects;
  for (size_t i = 0; i < all.size(); ++i) {
    const float x = -400 + CELL_W * (float(i % COLUMNS) + 0.5f);
    const float y = 300 - cellHeight(all.size()) * (float(i / COLUMNS) + 0.5f) + 8;
    OxaBase* e = all[i].make(x, y);
    sheet.addChild(e);
    effects.push_back(e);
  }
  for (size_t i = 0; i < all.size(); ++i)
    for (int f = 0; f < int(all[i].half * 60 + 0.5); ++f) effects[i]->tick(0, 1.0 / 60);

  Starfield background(false);

  OxaGraphics* g = oxa->pOxaGraphics;
  // The star field tiles the view of the context being drawn.
  Context view;
  Context* const previous = oxa->pCurrentContext;
  oxa->pCurrentContext = &view;
  g->clear(0xFF000000);
  g->dxDevice->BeginScene();
  view.camera->render();
  g->resetWorldTransform();
  background.render();
  sheet.render();
  for (size_t i = 0; i < all.size(); ++i) {
    const float x = -400 + CELL_W * (float(i % COLUMNS) + 0.5f);
    const float y = 300 - cellHeight(all.size()) * float(i / COLUMNS + 1) + 14;
    gameState->pFontSmall->print(x, y, 0, 0xFFC0C0C0, TEXT_CENTERX | TEXT_BOTTOM, all[i].name);
  }
  g->dxDevice->EndScene();
  oxa->pCurrentContext = previous;
  return save();
}

}  // namespace

bool drawEffectsSheet(const std::function<bool()>& save) {
  seedGameRandom(20);
  OxaBase sheet;
  return drawSheet(sheet, cells(), save);
}

bool drawProjectileSheet(const std::function<bool()>& save) {
  seedGameRandom(20);
  // The projectiles come from launch calls, which a peer's role runs: a client role that never
  // connects, inside a call as from the server, so its own client-side look is made too.
  Client role(*oxa->pOxaNetwork, "BVM", "sheet", NetRole::GAME_LOCAL, 4.05, 0.05);
  role.makeCurrent();
  role.bExecutesOnServer = role.bExecutesOnClient = true;
  // Registered and outside any tree, the holder goes with the role, and the shots with it.
  const bool ok = drawSheet(*registered<OxaBase>(), projectileCells(), save);
  role.bExecutesOnServer = role.bExecutesOnClient = false;
  return ok;
}
