#pragma once
// The messages of the ship's weapon, heat and recoil calls, for the code and the tests that
// build one by hand; the stubs in PlayerObject send them.
#include <cstdint>

#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"

class PlayerObjectSetWeaponRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit PlayerObjectSetWeaponRPC(OxaBase* t = nullptr, int32_t ty = 0, int32_t l = 0)
      : RPC(true, true, false, t), type(ty), level(l) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doInt(type);
    p->doInt(level);
  }
  void describeArgs(PropertyContainer* c) override {
    addIntProperty(c, "", &type);
    addIntProperty(c, "", &level);
  }
  void execute() override;

  int32_t type, level;
};

class PlayerObjectSetHeatRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit PlayerObjectSetHeatRPC(OxaBase* t = nullptr, float v = 0) : RPC(true, true, false, t), value(v) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    // The server keeps the heat its clients read, so the overheat rule sees the same number.
    doSharedHalfFloat(p, value);
  }
  void describeArgs(PropertyContainer* c) override { addFloatProperty(c, "", &value); }
  void execute() override;

  float value;
};

class PlayerObjectSetOverheatedRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit PlayerObjectSetOverheatedRPC(OxaBase* t = nullptr, bool f = false) : RPC(true, true, false, t), flag(f) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    uint8_t bits = flag ? 1 : 0;
    p->doBit(bits, 0);
    flag = bits != 0;
  }
  void describeArgs(PropertyContainer* c) override { addBoolProperty(c, "", &flag); }
  void execute() override;

  bool flag;
};

class PlayerObjectRecoilRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit PlayerObjectRecoilRPC(OxaBase* t = nullptr, float s = 0, float r = 0)
      : RPC(true, true, false, t), strength(s), rate(r) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    doSharedHalfFloat(p, strength);
    doSharedHalfFloat(p, rate);
  }
  void describeArgs(PropertyContainer* c) override {
    addFloatProperty(c, "", &strength);
    addFloatProperty(c, "", &rate);
  }
  void execute() override;

  float strength, rate;
};
