#pragma once
// The game controller's remote calls: one message class per operation, each carrying its
// arguments in wire order after the target. What a peer sends is checked where it is read:
// a messenger kind, text id, music number, wave number or view value the game cannot mean is
// refused with a "WARNING: " line and the call is dropped, while the rest of the message is
// still read. The program's own bad values stay the bodies' fatal errors.
#include <cstdint>
#include <string>

#include "engine/core/RPC.h"

class GameController;

// Flags (on server, on clients): every peer, or the clients only; no client may start one.
class GameControllerCall : public RPC {
 public:
  GameControllerCall(bool onServer, bool onClient, OxaBase* t) : RPC(onServer, onClient, false, t) {}
  // The target as a controller, or null with a warning naming the operation.
  GameController* controller(const char* operation) const;
  // Logs the refusal of a read argument; execute then does nothing.
  void refuse(const char* function, const char* format, ...) __attribute__((format(printf, 3, 4)));
  bool bRefused = false;
};

class GameControllerStartRPC : public GameControllerCall {
  OXA_DECLARE_CLASS()
  explicit GameControllerStartRPC(OxaBase* t = nullptr) : GameControllerCall(true, true, t) {}
  void execute() override;
};

class GameControllerStateChangeRPC : public GameControllerCall {
  OXA_DECLARE_CLASS()
  explicit GameControllerStateChangeRPC(OxaBase* t = nullptr) : GameControllerCall(true, true, t) {}
  void execute() override;
};

class GameControllerSetMessageRPC : public GameControllerCall {
  OXA_DECLARE_CLASS()
  GameControllerSetMessageRPC(OxaBase* t = nullptr, int32_t k = 0, int32_t id = 0, std::string s = {},
                              float sec = 0)
      : GameControllerCall(false, true, t), kind(k), textId(id), text(std::move(s)), seconds(sec) {}
  void serializeArgs(Packet* p) override;
  void describeArgs(PropertyContainer* c) override;
  void execute() override;
  int32_t kind, textId;
  std::string text;
  float seconds;
};

class GameControllerSetPlayerMessageRPC : public GameControllerCall {
  OXA_DECLARE_CLASS()
  GameControllerSetPlayerMessageRPC(OxaBase* t = nullptr, uint32_t h = 0, int32_t k = 0, int32_t id = 0,
                                    std::string s = {}, float sec = 0)
      : GameControllerCall(false, true, t), hostId(h), kind(k), textId(id), text(std::move(s)), seconds(sec) {}
  void serializeArgs(Packet* p) override;
  void describeArgs(PropertyContainer* c) override;
  void execute() override;
  uint32_t hostId;
  int32_t kind, textId;
  std::string text;
  float seconds;
};

class GameControllerDamageAllEnemiesRPC : public GameControllerCall {
  OXA_DECLARE_CLASS()
  GameControllerDamageAllEnemiesRPC(OxaBase* t = nullptr, OxaBase* a = nullptr, int32_t d = 0, int32_t k = 0,
                                    float ax = 0, float ay = 0)
      : GameControllerCall(true, true, t), attacker(a), damage(d), kind(k), x(ax), y(ay) {}
  void serializeArgs(Packet* p) override;
  void describeArgs(PropertyContainer* c) override;
  void execute() override;
  OxaBase* attacker;
  int32_t damage, kind;
  float x, y;
};

class GameControllerPlayMusicRPC : public GameControllerCall {
  OXA_DECLARE_CLASS()
  explicit GameControllerPlayMusicRPC(OxaBase* t = nullptr, int32_t m = 0) : GameControllerCall(true, true, t), track(m) {}
  void serializeArgs(Packet* p) override;
  void describeArgs(PropertyContainer* c) override;
  void execute() override;
  int32_t track;
};

class GameControllerStopMusicRPC : public GameControllerCall {
  OXA_DECLARE_CLASS()
  explicit GameControllerStopMusicRPC(OxaBase* t = nullptr, float s = 0) : GameControllerCall(true, true, t), seconds(s) {}
  void serializeArgs(Packet* p) override;
  void describeArgs(PropertyContainer* c) override;
  void execute() override;
  float seconds;
};

class GameControllerSpawnWingmanRPC : public GameControllerCall {
  OXA_DECLARE_CLASS()
  explicit GameControllerSpawnWingmanRPC(OxaBase* t = nullptr) : GameControllerCall(true, true, t) {}
  void execute() override;
};

class GameControllerRemoveWingmanRPC : public GameControllerCall {
  OXA_DECLARE_CLASS()
  explicit GameControllerRemoveWingmanRPC(OxaBase* t = nullptr) : GameControllerCall(true, true, t) {}
  void execute() override;
};

class GameControllerShakeRPC : public GameControllerCall {
  OXA_DECLARE_CLASS()
  GameControllerShakeRPC(OxaBase* t = nullptr, float s = 0, float sec = 0)
      : GameControllerCall(false, true, t), strength(s), seconds(sec) {}
  void serializeArgs(Packet* p) override;
  void describeArgs(PropertyContainer* c) override;
  void execute() override;
  float strength, seconds;
};

class GameControllerSetZoomRPC : public GameControllerCall {
  OXA_DECLARE_CLASS()
  GameControllerSetZoomRPC(OxaBase* t = nullptr, float z = 1, float r = 0)
      : GameControllerCall(true, true, t), zoom(z), rate(r) {}
  void serializeArgs(Packet* p) override;
  void describeArgs(PropertyContainer* c) override;
  void execute() override;
  float zoom, rate;
};

class GameControllerSetRotationRPC : public GameControllerCall {
  OXA_DECLARE_CLASS()
  GameControllerSetRotationRPC(OxaBase* t = nullptr, float a = 0, float r = 0)
      : GameControllerCall(true, true, t), angle(a), rate(r) {}
  void serializeArgs(Packet* p) override;
  void describeArgs(PropertyContainer* c) override;
  void execute() override;
  float angle, rate;
};

class GameControllerHoldObjectRPC : public GameControllerCall {
  OXA_DECLARE_CLASS()
  explicit GameControllerHoldObjectRPC(OxaBase* t = nullptr, OxaBase* o = nullptr)
      : GameControllerCall(true, true, t), object(o) {}
  void serializeArgs(Packet* p) override;
  void describeArgs(PropertyContainer* c) override;
  void execute() override;
  OxaBase* object;
};

class GameControllerSetWaveRPC : public GameControllerCall {
  OXA_DECLARE_CLASS()
  explicit GameControllerSetWaveRPC(OxaBase* t = nullptr, int32_t w = 0) : GameControllerCall(true, true, t), wave(w) {}
  void serializeArgs(Packet* p) override;
  void describeArgs(PropertyContainer* c) override;
  void execute() override;
  int32_t wave;
};
