#pragma once
// A remote call declared once. One line names the message class, the body it runs on its
// target, how it travels and its arguments as typed fields in wire order:
//
//   OXA_REMOTE_CALL(EggShellSetSpinRPC, &EggShell::local_setSpin, CallKind::ClientEffect,
//                   arg::Half<"roll">, arg::Half<"spin rate", -6.3f, 6.3f>)
//
// From that list come the wire form, the description (describeArgs), the check of the target
// and of every argument a peer sends, and the stub's sending: EggShellSetSpinRPC::send(target,
// roll, rate). A value a reader cannot accept refuses what the call came in, as every reader of
// a peer's bytes does (the role then drops the client or ends the session), with one line
// "WARNING: <Class>::serializeArgs(): <field> <value> refused."; a target of another class
// drops the call with a line naming it.
//
// The body is a target class's member function, or a function whose first parameter is the
// target, for a body that is more than one member call.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/LogWarning.h"
#include "engine/core/ObjectCast.h"
#include "engine/core/OxaBase.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/Vector3.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"

// How a call travels: every peer runs it; the server sends it and the clients run it; a client
// sends it and the server runs it.
enum class CallKind { Replicated, ClientEffect, ClientRequest };

// A field's name, as a template argument.
template <size_t N>
struct FieldName {
  char text[N]{};
  constexpr FieldName(const char (&s)[N]) {
    for (size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

// What every declared call shares, whatever its fields.
class DeclaredCallBase : public RPC {
 public:
  DeclaredCallBase(CallKind kind, OxaBase* aTarget);

  // The call's C++ name, which its warnings name.
  const char* callName() const;
  // A read argument the call cannot take: the packet fails, with the line naming the field.
  void refuse(Packet* p, const char* field, const std::string& value);

  // For the tests that play a hostile peer: the arguments, and a writer of the whole call with
  // argument `field` given its k-th value that no honest peer sends (`stranger`: an object of
  // no class a call names, for the object arguments). False when there is no such k-th value.
  virtual int fieldCount() const = 0;
  virtual const char* fieldName(int field) const = 0;
  virtual bool writeRefusedArgument(Packet* p, int field, int k, OxaBase* stranger) = 0;
  // The class of the objects the body runs on.
  virtual RuntimeClass* targetClass() const = 0;
  // What argument `field` is and which values it takes, as text ("int -1..5").
  virtual std::string fieldLimits(int field) const = 0;
};

// The argument kinds. Each knows its stored value, its wire form, its description, which read
// values it refuses, and, for the tests, a value it takes and the values it refuses.
namespace arg {

constexpr float NO_LIMIT = std::numeric_limits<float>::infinity();

// A bound as text.
inline std::string bound(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}
// The runs of values in [lo, hi] that `accepts` takes, as "a..b,c".
template <class Accepts>
std::string runsOf(Accepts accepts, int32_t lo, int32_t hi) {
  std::string s;
  for (int64_t v = lo; v <= hi; ++v) {
    if (!accepts(static_cast<int32_t>(v))) continue;
    int64_t end = v;
    while (end < hi && accepts(static_cast<int32_t>(end + 1))) ++end;
    // Appended piece by piece: GCC 12 misreads a literal put in front of a temporary string
    // (its insert at the front) as an overlapping copy, and warns.
    s.append(s.empty() ? "" : ",").append(std::to_string(v));
    if (end > v) s.append("..").append(std::to_string(end));
    v = end;
  }
  return s.empty() ? "none" : s;
}

// A float bound as a template argument (by its bits: not every compiler takes a float there).
struct Limit {
  int32_t bits;
  constexpr Limit(float f) : bits(std::bit_cast<int32_t>(f)) {}
  constexpr float value() const { return std::bit_cast<float>(bits); }
};

// A float as a half float.
template <FieldName Name, Limit L = -NO_LIMIT, Limit H = NO_LIMIT>
struct Half {
  using Value = float;
  static constexpr const char* name = Name.text;
  static constexpr float Lo = L.value(), Hi = H.value();
  static void io(Packet* p, Value& v) { p->doHalfFloat(v); }
  static bool accepts(Value v) { return v >= Lo && v <= Hi; }
  static std::string show(Value v) { return std::to_string(v); }
  static std::string limits() { return "half " + bound(Lo) + ".." + bound(Hi); }
  static void describe(PropertyContainer* c, Value* v) { addFloatProperty(c, name, v); }
  static Value sample() { return Lo > 0.0f ? Lo : Hi < 0.0f ? Hi : 0.0f; }
  // Out of range by a margin that the half float's rounding keeps; none past its largest value
  // (nor a value that is no number: the wire's half floats have none).
  static bool refused(int k, Value* out) {
    const float margin[] = {Lo - (std::abs(Lo) * 0.05f + 0.5f), Hi + (std::abs(Hi) * 0.05f + 0.5f)};
    const bool has[] = {Lo > -130000.0f, Hi < 130000.0f};
    for (int i = 0, found = 0; i < 2; ++i)
      if (has[i] && found++ == k) {
        *out = margin[i];
        return true;
      }
    return false;
  }
  static Value pass(Value v) { return v; }
};

// A half float the sender continues with too, so every peer runs the same number.
template <FieldName Name, Limit L = -NO_LIMIT, Limit H = NO_LIMIT>
struct SharedHalf : Half<Name, L, H> {
  static void io(Packet* p, float& v) { doSharedHalfFloat(p, v); }
};

// A signed integer within [Lo, Hi].
template <FieldName Name, int32_t Lo = std::numeric_limits<int32_t>::min(),
          int32_t Hi = std::numeric_limits<int32_t>::max()>
struct Int {
  using Value = int32_t;
  static constexpr const char* name = Name.text;
  static void io(Packet* p, Value& v) { p->doInt(v); }
  static bool accepts(Value v) { return v >= Lo && v <= Hi; }
  static std::string show(Value v) { return std::to_string(v); }
  static std::string limits() { return "int " + std::to_string(Lo) + ".." + std::to_string(Hi); }
  static void describe(PropertyContainer* c, Value* v) { addIntProperty(c, name, v); }
  static Value sample() { return Lo > 0 ? Lo : Hi < 0 ? Hi : 0; }
  // One past either end, and the far ends of the wire's range (a huge count, which a check
  // that wraps would take).
  static bool refused(int k, Value* out) {
    constexpr int32_t MIN = std::numeric_limits<int32_t>::min(), MAX = std::numeric_limits<int32_t>::max();
    const bool has[] = {Lo > MIN, Hi < MAX, Lo > MIN + 1, Hi < MAX - 1};
    const int64_t value[] = {int64_t(Lo) - 1, int64_t(Hi) + 1, MIN, MAX};
    for (int i = 0, found = 0; i < 4; ++i)
      if (has[i] && found++ == k) {
        *out = static_cast<Value>(value[i]);
        return true;
      }
    return false;
  }
  static Value pass(Value v) { return v; }
};

// A signed integer that a rule of the game accepts (a table's kinds, its text ids).
template <FieldName Name, bool (*Accepts)(int32_t)>
struct IntIf {
  using Value = int32_t;
  static constexpr const char* name = Name.text;
  static void io(Packet* p, Value& v) { p->doInt(v); }
  static bool accepts(Value v) { return Accepts(v); }
  static std::string show(Value v) { return std::to_string(v); }
  static std::string limits() {
    constexpr int32_t MIN = std::numeric_limits<int32_t>::min(), MAX = std::numeric_limits<int32_t>::max();
    return "int in " + runsOf(Accepts, -1000, 100000) + (Accepts(MIN) ? " and the least" : "") +
           (Accepts(MAX) ? " and the greatest" : "");
  }
  static void describe(PropertyContainer* c, Value* v) { addIntProperty(c, name, v); }
  static Value sample() {
    for (int32_t v = 0; v < 100000; ++v)
      if (Accepts(v)) return v;
    return 0;
  }
  static bool refused(int k, Value* out) {
    const int32_t candidates[] = {-1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 100000};
    for (int i = 0, found = 0; i < 4; ++i)
      if (!Accepts(candidates[i]) && found++ == k) {
        *out = candidates[i];
        return true;
      }
    return false;
  }
  static Value pass(Value v) { return v; }
};

// A truth value as a byte.
template <FieldName Name>
struct Bool {
  using Value = bool;
  static constexpr const char* name = Name.text;
  static void io(Packet* p, Value& v) { p->doBool(v); }
  static bool accepts(Value) { return true; }
  static std::string show(Value v) { return v ? "true" : "false"; }
  static std::string limits() { return "bool"; }
  static void describe(PropertyContainer* c, Value* v) { addBoolProperty(c, name, v); }
  static Value sample() { return false; }
  static bool refused(int, Value*) { return false; }
  static Value pass(Value v) { return v; }
};

// A truth value as one bit, packed with the bits beside it.
template <FieldName Name>
struct Bit : Bool<Name> {
  static void io(Packet* p, bool& v) {
    uint8_t bit = v ? 1 : 0;
    p->doBit(bit, 0);
    v = bit != 0;
  }
};

// Four raw bytes: an id or a bit set.
template <FieldName Name>
struct Dword {
  using Value = uint32_t;
  static constexpr const char* name = Name.text;
  static void io(Packet* p, Value& v) { p->doRaw(v); }
  static bool accepts(Value) { return true; }
  static std::string show(Value v) { return std::to_string(v); }
  static std::string limits() { return "dword"; }
  static void describe(PropertyContainer* c, Value* v) { addDwordProperty(c, name, v); }
  static Value sample() { return 0; }
  static bool refused(int, Value*) { return false; }
  static Value pass(Value v) { return v; }
};

// A full float; only a finite number within [Lo, Hi] is taken.
template <FieldName Name, Limit L = -NO_LIMIT, Limit H = NO_LIMIT>
struct Float {
  using Value = float;
  static constexpr const char* name = Name.text;
  static constexpr float Lo = L.value(), Hi = H.value();
  static void io(Packet* p, Value& v) { p->doRaw(v); }
  static bool accepts(Value v) { return std::isfinite(v) && v >= Lo && v <= Hi; }
  static std::string show(Value v) { return std::to_string(v); }
  static std::string limits() { return "float " + bound(Lo) + ".." + bound(Hi); }
  static void describe(PropertyContainer* c, Value* v) { addFullFloatProperty(c, name, v); }
  static Value sample() { return Lo > 0.0f ? Lo : Hi < 0.0f ? Hi : 0.0f; }
  static bool refused(int k, Value* out) {
    const float values[] = {std::numeric_limits<float>::quiet_NaN(), NO_LIMIT, -NO_LIMIT};
    if (k >= 3) return false;
    *out = values[k];
    return true;
  }
  static Value pass(Value v) { return v; }
};

// A text of at most MaxLength bytes; a longer one cannot be read at all.
template <FieldName Name, int32_t MaxLength>
struct Text {
  using Value = std::string;
  static constexpr const char* name = Name.text;
  static void io(Packet* p, Value& v) { p->doUString(v, MaxLength); }
  static bool accepts(const Value&) { return true; }
  static std::string show(const Value& v) { return v; }
  static std::string limits() { return "text of at most " + std::to_string(MaxLength); }
  static void describe(PropertyContainer* c, Value* v) { addStringProperty(c, name, v); }
  static Value sample() { return {}; }
  static bool refused(int, Value*) { return false; }
  static const Value& pass(const Value& v) { return v; }
};

// An object by its network id: none, or one of class T.
template <class T, FieldName Name>
struct Object {
  using Value = OxaBase*;
  static constexpr const char* name = Name.text;
  static void io(Packet* p, Value& v) { p->doPointer2(v); }
  static bool accepts(Value v) { return !v || objectCast<T>(v); }
  static std::string show(Value v) { return v ? "object " + std::to_string(v->objectUID) : "none"; }
  static std::string limits() { return "object of " + T::staticRuntimeClass()->cppName; }
  static void describe(PropertyContainer* c, Value* v) { addPointerProperty(c, name, v); }
  static Value sample() { return nullptr; }
  static bool refused(int, Value*) { return false; }  // the stranger stands in, see below
  static constexpr bool bTakesStranger = !std::is_same_v<T, OxaBase>;
  static T* pass(Value v) { return objectCast<T>(v); }
};

// A point in the plane: x and y as shared half floats, z zero.
template <FieldName Name>
struct Point {
  using Value = Vector3;
  static constexpr const char* name = Name.text;
  static void io(Packet* p, Value& v) {
    doSharedHalfFloat(p, v.x);
    doSharedHalfFloat(p, v.y);
    v.z = 0.0f;
  }
  static bool accepts(const Value&) { return true; }
  static std::string show(const Value& v) { return std::to_string(v.x) + "," + std::to_string(v.y); }
  static std::string limits() { return "point"; }
  static void describe(PropertyContainer* c, Value* v) { addVector2Property(c, name, &v->x); }
  static Value sample() { return Vector3(0.0f, 0.0f, 0.0f); }
  static bool refused(int, Value*) { return false; }
  static Value pass(const Value& v) { return v; }
};

// A point in the plane as plain half floats, which only the receiver rounds (a pointer, a
// step of the input): x and y, z zero as read.
template <FieldName Name>
struct HalfPoint : Point<Name> {
  static void io(Packet* p, Vector3& v) {
    p->doHalfFloat(v.x);
    p->doHalfFloat(v.y);
    if (!p->bWriting) v.z = 0.0f;
  }
};

// One byte of text: a typed character.
template <FieldName Name>
struct Char {
  using Value = char;
  static constexpr const char* name = Name.text;
  static void io(Packet* p, Value& v) { p->doRaw(v); }
  static bool accepts(Value) { return true; }
  static std::string show(Value v) { return std::to_string(static_cast<unsigned char>(v)); }
  static std::string limits() { return "char"; }
  static void describe(PropertyContainer* c, Value* v) { addByteProperty(c, name, reinterpret_cast<uint8_t*>(v)); }
  static Value sample() { return 0; }
  static bool refused(int, Value*) { return false; }
  static Value pass(Value v) { return v; }
};

// Two signed integers that a rule of the game accepts together (a kind and the value whose
// range the kind sets), described as two.
template <FieldName Name, bool (*Accepts)(int32_t, int32_t)>
struct IntPairIf {
  using Value = std::pair<int32_t, int32_t>;
  static constexpr const char* name = Name.text;
  static void io(Packet* p, Value& v) {
    p->doInt(v.first);
    p->doInt(v.second);
  }
  static bool accepts(const Value& v) { return Accepts(v.first, v.second); }
  static std::string show(const Value& v) { return std::to_string(v.first) + "," + std::to_string(v.second); }
  // For each first value in -1..63 that takes any second one, the second values it takes.
  static std::string limits() {
    std::string s = "int pair";
    for (int32_t a = -1; a < 64; ++a) {
      const std::string runs = runsOf([a](int32_t b) { return Accepts(a, b); }, -1000, 4096);
      if (runs != "none") s.append(" ").append(std::to_string(a)).append(":").append(runs);
    }
    return s;
  }
  static void describe(PropertyContainer* c, Value* v) {
    addIntProperty(c, name, &v->first);
    addIntProperty(c, name, &v->second);
  }
  static Value sample() {
    for (int32_t a = 0; a < 100; ++a)
      for (int32_t b = 0; b < 100; ++b)
        if (Accepts(a, b)) return {a, b};
    return {0, 0};
  }
  // A first value no rule takes, then for each small first value the rule takes, the second
  // values it does not.
  static bool refused(int k, Value* out) {
    const int32_t candidates[] = {-1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 100000};
    const int32_t second = sample().second;
    int found = 0;
    for (int32_t a : candidates)
      if (!Accepts(a, second) && found++ == k) {
        *out = {a, second};
        return true;
      }
    for (int32_t a = 0; a < 100; ++a) {
      if (!Accepts(a, second)) continue;
      for (int32_t b : candidates)
        if (!Accepts(a, b) && found++ == k) {
          *out = {a, b};
          return true;
        }
    }
    return false;
  }
  static const Value& pass(const Value& v) { return v; }
};

// The node a peer's call came from, for a body that serves that node alone: nothing on the
// wire; read from a peer it holds the peer's node, and in this peer's own call none.
struct Sender {
  struct Value {
    uint32_t node = 0;
    bool bFromPeer = false;
  };
  static constexpr const char* name = "sender";
  static void io(Packet* p, Value& v);
  static bool accepts(const Value&) { return true; }
  static std::string show(const Value& v) { return std::to_string(v.node); }
  static std::string limits() { return "the sender"; }
  static void describe(PropertyContainer*, Value*) {}
  static Value sample() { return {}; }
  static bool refused(int, Value*) { return false; }
  static Value pass(const Value& v) { return v; }
};

// An object by its network id that no parent holds (or none): what is handed over to a new
// place must not stand in the tree already.
template <FieldName Name>
struct Unplaced : Object<OxaBase, Name> {
  static bool accepts(OxaBase* v) { return !v || !v->getParent(); }
  static std::string limits() { return "unplaced object"; }
};

template <class F>
concept TakesStranger = requires { F::bTakesStranger; } && F::bTakesStranger;

}  // namespace arg

namespace remotecall {

// The target class of a body: a member function's class, or a function's first parameter's.
template <auto Body>
struct BodyOf;
template <class T, class... A, void (T::*Body)(A...)>
struct BodyOf<Body> {
  using Target = T;
  template <class... V>
  static void run(T* t, V&&... v) {
    (t->*Body)(std::forward<V>(v)...);
  }
};
template <class T, class... A, void (*Body)(T*, A...)>
struct BodyOf<Body> {
  using Target = T;
  template <class... V>
  static void run(T* t, V&&... v) {
    Body(t, std::forward<V>(v)...);
  }
};

constexpr bool onServer(CallKind k) { return k != CallKind::ClientEffect; }
constexpr bool onClient(CallKind k) { return k != CallKind::ClientRequest; }
constexpr bool clientMayCall(CallKind k) { return k == CallKind::ClientRequest; }

}  // namespace remotecall

template <class Self, auto Body, CallKind Kind, class... Fields>
class DeclaredCall : public DeclaredCallBase {
 public:
  using Target = typename remotecall::BodyOf<Body>::Target;
  using Values = std::tuple<typename Fields::Value...>;

  DeclaredCall() : DeclaredCallBase(Kind, nullptr), values(Fields::sample()...) {}
  explicit DeclaredCall(OxaBase* aTarget, typename Fields::Value... v)
      : DeclaredCallBase(Kind, aTarget), values(std::move(v)...) {}

  // The stub's work: the call travels where its kind says and runs here when this peer is one
  // it runs on. A target the stub hands over as the body's class needs no check when it runs.
  template <class T>
  static void send(T* aTarget, typename Fields::Value... v) {
    Self message;
    message.target = aTarget;
    if constexpr (std::is_base_of_v<Target, T>) message.bTargetOfClass = true;
    message.values = Values(std::move(v)...);
    RPC::call(message);
  }

  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    eachField([&]<size_t I, class F>() { this->template serializeField<F>(p, std::get<I>(values)); });
  }
  void describeArgs(PropertyContainer* c) override {
    eachField([&]<size_t I, class F>() { F::describe(c, &std::get<I>(values)); });
  }
  void execute() override {
    auto* t = bTargetOfClass ? static_cast<Target*>(target) : objectCast<Target>(target);
    if (!t) {
      logWarning((std::string(callName()) + "::execute").c_str(), "the target is not of the call's class; call dropped.");
      return;
    }
    std::apply([&](auto&... v) { remotecall::BodyOf<Body>::run(t, Fields::pass(v)...); }, values);
  }

  int fieldCount() const override { return static_cast<int>(sizeof...(Fields)); }
  RuntimeClass* targetClass() const override { return Target::staticRuntimeClass(); }
  std::string fieldLimits(int field) const override {
    std::string s;
    eachField([&]<size_t I, class F>() {
      if (static_cast<int>(I) == field) s = F::limits();
    });
    return s;
  }
  const char* fieldName(int field) const override {
    const char* names[] = {Fields::name..., nullptr};
    return field >= 0 && field < fieldCount() ? names[field] : nullptr;
  }
  bool writeRefusedArgument(Packet* p, int field, int k, OxaBase* stranger) override {
    Values bad{Fields::sample()...};
    bool found = false;
    eachField([&]<size_t I, class F>() {
      if (static_cast<int>(I) != field) return;
      if constexpr (arg::TakesStranger<F>) {
        found = k == 0 && stranger;
        if (found) std::get<I>(bad) = stranger;
      } else {
        found = F::refused(k, &std::get<I>(bad));
      }
    });
    if (!found) return false;
    std::swap(bad, values);
    serializeArgs(p);
    std::swap(bad, values);
    return true;
  }

  Values values;
  // Set by send when the target came typed as the body's class; a call read from a peer is
  // checked.
  bool bTargetOfClass = false;

 private:
  template <class F, class V>
  void serializeField(Packet* p, V& v) {
    F::io(p, v);
    if (!p->bWriting && p->ok() && !F::accepts(v)) refuse(p, F::name, F::show(v));
  }
  template <class Fn, size_t... I>
  static void eachFieldAt(Fn&& fn, std::index_sequence<I...>) {
    (fn.template operator()<I, std::tuple_element_t<I, std::tuple<Fields...>>>(), ...);
  }
  template <class Fn>
  static void eachField(Fn&& fn) {
    eachFieldAt(std::forward<Fn>(fn), std::index_sequence_for<Fields...>{});
  }
};

// In the source file of the call's target class: the message class and its registration. The
// class needs its row in the program's class table like any other.
#define OXA_REMOTE_CALL(Name, ...)                          \
  class Name final : public DeclaredCall<Name, __VA_ARGS__> { \
    OXA_DECLARE_CLASS()                                      \
    using DeclaredCall::DeclaredCall;                        \
  };                                                         \
  OXA_IMPLEMENT_HIDDEN_CLASS(Name, RPC, makeRegisteredMessage<Name>)
