/*
 * Moves rocks in a straight line while they turn, and splits them when they die. local_construct
 * draws shape, roll and spin from the shared random stream on every peer, and netPostReplicate
 * derives picture and points from the resulting shape and size. On death the server runs breakUp,
 * which sends a construct call for each of two rocks one size smaller, until the smallest leaves
 * nothing. The server also removes rocks that have left the field.
 */
#include "game/enemies/SupernovaChunk.h"

#include <cmath>
#include <numbers>

#include "engine/core/BasicLink.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCall.h"
#include "engine/media/Texture.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "engine/net/RefuseValue.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/core/GameResources.h"
#include "game/core/GameRole.h"
#include "game/core/HitSphere.h"
#include "game/core/Spawn.h"
#include "game/effects/ParticleBurst.h"
#include "game/pickups/CollectibleFloatingCoin.h"
#include "game/session/EnemyServices.h"
#include "game/session/GameField.h"

OXA_IMPLEMENT_HIDDEN_CLASS(SupernovaChunk, Enemy, makeRegisteredObject<SupernovaChunk>)

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float TWO_PI = 2.0f * PI;
constexpr float MOST = SupernovaChunk::MOST_VALUE;

using Sphere = SupernovaChunk::Sphere;
// Shape 4 is its own two spheres and then the three of shape 5.
constexpr Sphere SHAPE_0[] = {{0.0f, 25.0f, 35.0f}, {4.0f, -30.0f, 30.0f}};
constexpr Sphere SHAPE_1[] = {{28.0f, 8.0f, 50.0f}, {-33.0f, -20.0f, 38.0f}};
constexpr Sphere SHAPE_2[] = {{6.0f, 0.0f, 45.0f}};
constexpr Sphere SHAPE_3[] = {{-20.0f, -10.0f, 34.0f}, {25.0f, 18.0f, 22.0f}};
constexpr Sphere SHAPE_4[] = {{23.0f, -19.0f, 44.0f}, {-18.0f, 18.0f, 42.0f}, {8.0f, 0.0f, 31.0f},
                              {0.0f, -50.0f, 25.0f},  {0.0f, 47.0f, 21.0f}};
constexpr Sphere SHAPE_5[] = {{8.0f, 0.0f, 31.0f}, {0.0f, -50.0f, 25.0f}, {0.0f, 47.0f, 21.0f}};
constexpr Sphere SHAPE_6[] = {{-16.0f, -21.0f, 34.0f}, {20.0f, 21.0f, 34.0f}};
constexpr Sphere SHAPE_7[] = {{40.0f, 20.0f, 55.0f}, {-50.0f, -10.0f, 48.0f}, {3.0f, -44.0f, 33.0f}};
constexpr Sphere SHAPE_8[] = {{32.0f, -14.0f, 56.0f}, {-50.0f, -40.0f, 46.0f}, {-31.0f, 40.0f, 44.0f}};
// Indexed by shape number; each entry holds the x and y offset and the radius of one hit sphere.
// Spans let lists of different lengths share the table: shape 2 has one sphere, shape 4 has five.
constexpr std::span<const Sphere> SHAPE_SPHERES[] = {SHAPE_0, SHAPE_1, SHAPE_2, SHAPE_3, SHAPE_4,
                                                     SHAPE_5, SHAPE_6, SHAPE_7, SHAPE_8};
// A shape added without its spheres stops the build here.
static_assert(std::size(SHAPE_SPHERES) == SupernovaChunk::SHAPES);

// This table and the two below are indexed by chunk size, smallest first, which is also why
// breakUp can step down a size by subtracting one.
constexpr float SCALES[] = {0.25f, 0.5f, 1.0f};
constexpr int32_t POINTS[] = {500, 1000, 2000};
// The rocks' crack, lower for the larger ones.
constexpr float PITCHES[] = {0.0f, -0.25f, -0.5f};
constexpr float PITCH_RANGE = 0.1f;
constexpr float COIN_DRIFT = 0.25f;

// The call carries x and y as separate numbers; z is put back as 0 here.
void constructChunk(SupernovaChunk* c, int32_t size, float x, float y, float speed, float heading) {
  c->local_construct(size, Vector3(x, y, 0.0f), speed, heading);
}

// What a half float carries of the motion: a state copy gives a joining client these numbers,
// so every peer steps the rock with them.
Vector3 asSent(Vector3 v) { return Vector3(halfFloatValue(v.x), halfFloatValue(v.y), 0.0f); }

// Once the packet has failed, later tests stay silent, so only the first refusal is logged.
void refuseNumber(Packet* p, bool bAccepted, float value, const char* what) {
  if (p->bWriting || !p->ok() || bAccepted) return;
  logWarning("SupernovaChunk::serializeState", "%s %f refused.", what, static_cast<double>(value));
  p->fail("supernova chunk motion out of range");
}

}  // namespace

OXA_REMOTE_CALL(SupernovaChunkConstructRPC, &constructChunk, CallKind::Replicated,
                arg::Int<"size", SupernovaChunk::SMALL, SupernovaChunk::LARGE>, arg::SharedHalf<"x", -MOST, MOST>,
                arg::SharedHalf<"y", -MOST, MOST>, arg::SharedHalf<"speed", 0.0f, SupernovaChunk::MOST_SPEED>,
                arg::SharedHalf<"heading", -MOST, MOST>)

SupernovaChunk::SupernovaChunk() {
  animSprite = findFrames("supernova");
  dropChance[DROP_POWERUP] = DROP_CHANCE;
  dropCount[DROP_POWERUP] = 1;
  dropChance[DROP_GIFT] = DROP_CHANCE;
  dropCount[DROP_GIFT] = 1;
}

void SupernovaChunk::construct(SupernovaChunk* chunk, int32_t size, Vector3 at, float speed, float heading) {
  SupernovaChunkConstructRPC::send(chunk, size, at.x, at.y, speed, heading);
}

// An unknown shape gives an empty span, over which a loop simply does nothing.
std::span<const SupernovaChunk::Sphere> SupernovaChunk::spheresOf(int32_t shape) {
  if (!isShape(shape)) return {};
  return SHAPE_SPHERES[shape];
}

float SupernovaChunk::scaleOf(int32_t size) { return isSize(size) ? SCALES[size] : 0.0f; }

// A medium rock on wave 3 is worth 1000 + 10 * 3 = 1030 points; an unknown size counts only the
// wave's part.
int32_t SupernovaChunk::basePointsOf(int32_t size, int32_t waveInPlanet) {
  return (isSize(size) ? POINTS[size] : 0) + 10 * waveInPlanet;
}

// The angle by which each piece turns off the parent's heading: 22.5 degrees for a large rock,
// 11.25 otherwise. The two pieces therefore part by twice that.
float SupernovaChunk::spreadOf(int32_t size) { return size == LARGE ? PI / 8.0f : PI / 16.0f; }

// This is the range of the shape draw, so peers must get the same count from it to draw the same
// shape. Without frames it falls back to the number of shapes in the table.
int32_t SupernovaChunk::shapeCount() {
  const Texture* sheet = findFrames("supernova");
  const auto frames = sheet ? static_cast<int32_t>(sheet->skins.size()) : 0;
  return frames > 0 ? frames : SHAPES;
}

// Being outside is not enough: the rock must also not be heading back over that edge. With the
// right edge at 400, a rock at x = 420 has left with v.x = 0 but not with v.x = -30, which lets
// rocks start outside and drift in. A rock exactly on an edge still counts as inside.
bool SupernovaChunk::hasLeftTheField(Vector3 at, Vector3 v, const EdgeRect& f) {
  return (at.x > f.right && v.x >= 0.0f) || (at.x < f.left && v.x <= 0.0f) || (at.y > f.top && v.y >= 0.0f) ||
         (at.y < f.bottom && v.y <= 0.0f);
}

void SupernovaChunk::local_construct(int32_t size, Vector3 at, float speed, float heading) {
  // The remote call already bounds the size; this test covers callers that come here directly.
  if (!isSize(size)) OXA_ERROR("Unknown chunk size");
  Enemy::local_construct();
  // Shape, roll, spin: the order of the shared draws is part of every supernova wave.
  NetRandom& random = netRole()->random;
  chunkShape = static_cast<int32_t>(random.getI(static_cast<uint32_t>(shapeCount())));
  chunkSize = size;
  // breakUp later aims the pieces from angle, so the heading is kept there, apart from the roll
  // drawn into rotation.z below.
  setAngle(heading);
  velocity = asSent(Vector3(std::cos(heading), std::sin(heading), 0.0f) * speed);
  position = at;
  updateXform();
  rotation.z = random.getF(TWO_PI);
  updateXform();
  // The draw is shifted to lie around zero, from -pi/4 to pi/4, so a rock turns either way by at
  // most an eighth of a turn a second. It is rounded like the velocity.
  spin = halfFloatValue(random.getF(PI / 2.0f) - PI / 4.0f);
  setScaleXY(scaleOf(size) * enemy_services::zoom());
  Enemy::setHitPoints(this, HIT_POINTS, -1);
  // A sheet of more frames than there are shapes is the data's fault.
  if (!isShape(chunkShape)) ::fatalCheck("Unknown chunk", "SupernovaChunk::local_construct", __FILE__, __LINE__);
  for (const Sphere& s : spheresOf(chunkShape)) HitSphere::create(this, s.x, s.y, s.radius);
}

void SupernovaChunk::netPostReplicate() {
  Enemy::netPostReplicate();
  const GameField* gc = GameField::current();
  basePoints = basePointsOf(chunkSize, gc ? gc->waveInPlanet : 0);
  // The shape is tested against this sheet's own frame count, since a sheet may hold fewer frames
  // than there are shapes.
  if (!animSprite || chunkShape < 0 || chunkShape >= static_cast<int32_t>(animSprite->skins.size())) return;
  Skin* frame = animSprite->skins[static_cast<size_t>(chunkShape)];
  if (frame != pSkin) {
    setSkin(frame);
    updateXform();
  }
}

// The motion is stepped before the edge test, so the server judges this frame's position. fmod
// keeps the sign of its input, so a rock with negative spin has a roll between -2 pi and 0 once it
// has passed zero.
void SupernovaChunk::tick(double t, double dt) {
  const auto d = static_cast<float>(dt);
  position = position + velocity * d;
  // Kept within a turn, where a half float still carries the roll finely.
  rotation = Vector3(0.0f, 0.0f, std::fmod(rotation.z + spin * d, TWO_PI));
  updateXform();
  {
    // Only the server may delete the rock. While refreshVisibility answers true it stays, wherever
    // it is, and the field is not even tested.
    ServerOnlyBlock only;
    // The field of the controller's zoom, alike on every peer, whatever the camera shows.
    if (only.runs() && !refreshVisibility() && hasLeftTheField(position, velocity, enemy_services::zoomedPlayfield()))
      bDeleted = true;
  }
  Enemy::tick(t, dt);
}

// Runs only inside the server's block of local_die; the coin and the pieces start from the
// position and speed the rock had at death.
void SupernovaChunk::breakUp() {
  const float speed = velocity.length();
  if (chunkSize == MEDIUM || chunkSize == LARGE) {
    // The coin drifts opposite to the view angle at a quarter of the rock's speed: 120 gives 30.
    // Its type is the chunk size, and a small rock leaves no coin.
    const float a = enemy_services::viewAngle() + PI;
    const Vector3 drift = Vector3(std::cos(a), std::sin(a), 0.0f) * (COIN_DRIFT * speed);
    const int32_t type = chunkSize;
    spawn<CollectibleFloatingCoin>(enemy_services::collectibleLayer(), [&](CollectibleFloatingCoin* coin) {
      CollectibleFloatingCoin::spawn(coin, type, position, drift);
    });
  }
  if (chunkSize == SMALL) return;
  GameField* gc = GameField::current();
  OxaBase* layer = gc ? gc->enemyLayer : nullptr;
  const int32_t size = chunkSize - 1;
  // The fraction of the speed is dropped: a rock at 87.9 sends its pieces off at 87.
  const float pieceSpeed = std::trunc(speed);
  const float spread = spreadOf(chunkSize);
  // A large rock heading at 1.0 rad sends its pieces at about 0.61 and 1.39. Each construct call
  // takes draws from the shared stream, so the order of the two decides which piece gets which
  // shape and spin.
  for (const float turn : {-spread, spread}) {
    const Vector3 at = position;
    const float heading = angle + turn;
    spawn<SupernovaChunk>(layer, [&](SupernovaChunk* piece) { construct(piece, size, at, pieceSpeed, heading); });
  }
}

void SupernovaChunk::local_die(GameObject* killer) {
  Enemy::local_die(killer);
  {
    ServerOnlyBlock serverPart;
    if (serverPart.runs()) breakUp();
  }
  ClientOnlyBlock only;
  if (!only.runs()) return;
  const Vector3 p = position;
  // Only the smallest rock ends in smoke, as the larger ones leave pieces. At zoom 1 its scale is
  // 0.25, so the 10 and 50 below become 2.5 and 12.5.
  if (chunkSize == SMALL) {
    const float s = scale.x;
    enemy_services::intoEffects(ParticleBurst::createSmoke(5, p.x, p.y, p.z, 10.0f * s, 50.0f * s, 0.0f, TWO_PI,
                                                           1.5f * s, 3.0f * s, 0xFFFFFFFF, 1.0 / 3.0, 1.0 / 2.0));
  }
  // A large rock cracks at a pitch between -0.5 and -0.4, a small one between 0 and 0.1.
  const float pitch = isSize(chunkSize) ? PITCHES[chunkSize] : 0.0f;
  GameObject::playSoundRandomPitch(pickFromGroup("rocks"), p, pitch, pitch + PITCH_RANGE);
}

// The same calls write and read, so their order is the packet's layout and both ends must keep it.
void SupernovaChunk::serializeState(Packet* packet) {
  Enemy::serializeState(packet);
  float vx = velocity.x, vy = velocity.y, s = spin;
  int32_t size = chunkSize, shape = chunkShape;
  packet->doHalfFloat(vx);
  packet->doHalfFloat(vy);
  packet->doInt(size);
  packet->doInt(shape);
  packet->doHalfFloat(s);
  if (packet->bWriting) return;
  refuseNumber(packet, std::isfinite(vx) && std::isfinite(vy), vx, "velocity");
  refuseValue(packet, isSize(size), size, "SupernovaChunk::serializeState", "chunk size");
  refuseValue(packet, isShape(shape), shape, "SupernovaChunk::serializeState", "chunk shape");
  refuseNumber(packet, std::isfinite(s) && std::fabs(s) <= PI / 4.0f + 0.01f, s, "spin");
  // One refused value drops them all, so the rock never mixes old and new motion, size or shape.
  if (!packet->ok()) return;
  velocity = Vector3(vx, vy, 0.0f);
  chunkSize = size;
  chunkShape = shape;
  spin = s;
}
