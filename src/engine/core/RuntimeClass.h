#pragma once
// The static registration record of a class: name, 32-bit id, class index, factory, parent.
//
// A class declares its record with OXA_DECLARE_CLASS() (or OXA_DECLARE_ROOT_CLASS() for a
// class without a registered base) and defines it in its own source file with one of the
// OXA_IMPLEMENT_* macros below. Every class those macros define is listed: it must have its
// row in the program's class table (src/app/classes), which also holds the fixed ids of the
// classes registered under a hidden name; RuntimeClassManager::build checks both ways.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

class BasicLink;
class RPC;
class RuntimeClassManager;

// h = h * 33 + c over the name's bytes taken as signed values, from 0, modulo 2^32.
constexpr uint32_t hashClassName(const char* name) {
  uint32_t h = 0;
  for (; *name; ++name) h = h * 33u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*name)));
  return h;
}

class RuntimeClass {
 public:
  using ObjectFactory = BasicLink* (*)();
  using MessageFactory = RPC* (*)();
  // A class of the program's table: registered under its own name (its id the name's hash), or
  // under a hidden name whose id the table gives when the registry is built.
  struct Listed {
    const char* cppName;
    bool bHidden;
  };

  // Registers the record with the manager (the program's registry when none is given).
  // A parent equal to the record itself makes the record a root.
  RuntimeClass(std::string name, uint32_t id, ObjectFactory factory, RuntimeClass* parent,
               RuntimeClassManager* manager = nullptr);
  RuntimeClass(std::string name, uint32_t id, MessageFactory factory, RuntimeClass* parent,
               RuntimeClassManager* manager = nullptr);
  RuntimeClass(std::string name, uint32_t id, std::nullptr_t, RuntimeClass* parent,
               RuntimeClassManager* manager = nullptr);
  RuntimeClass(Listed listed, ObjectFactory factory, RuntimeClass* parent, RuntimeClassManager* manager = nullptr);
  RuntimeClass(Listed listed, MessageFactory factory, RuntimeClass* parent, RuntimeClassManager* manager = nullptr);
  RuntimeClass(Listed listed, std::nullptr_t, RuntimeClass* parent, RuntimeClassManager* manager = nullptr);
  virtual ~RuntimeClass() = default;
  RuntimeClass(const RuntimeClass&) = delete;
  RuntimeClass& operator=(const RuntimeClass&) = delete;

  // "_" and the id as exactly eight lower-case hexadecimal digits.
  static std::string hiddenName(uint32_t id);

  // A new object of the class, or null without an object factory (or when allocation fails).
  BasicLink* createObject() const;
  // A new remote-call message of the class, or null without a message factory.
  RPC* createMessage() const;
  bool hasFactory() const { return objectFactory != nullptr || messageFactory != nullptr; }
  // True when base is this record or one of its parents.
  bool isKindOf(const RuntimeClass* base) const;

  // The registered name: the C++ name, or "_" and the id for a hidden class (empty until the
  // registry is built).
  std::string name;
  // The name in the source, which the class table and findByName go by.
  std::string cppName;
  uint32_t id = 0;
  // Made by the OXA_IMPLEMENT_* macros: must have its row in the table.
  bool bListed = false;
  bool bHidden = false;
  int32_t index = -1;
  ObjectFactory objectFactory = nullptr;
  MessageFactory messageFactory = nullptr;
  RuntimeClass* next = nullptr;
  RuntimeClass* parent = nullptr;

 private:
  void registerWith(RuntimeClass* parentRecord, RuntimeClassManager* manager);
  void setListed(Listed listed);
};

// Factories: the default constructor, null when the allocation fails. An object takes its
// class's own allocation (OxaBase's pool), which has no form that returns null.
template <class T>
BasicLink* makeRegisteredObject() {
  try {
    return new T();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
template <class T>
RPC* makeRegisteredMessage() {
  return new (std::nothrow) T();
}

// Inside the class body. Leaves the access at public.
#define OXA_DECLARE_ROOT_CLASS()                   \
 public:                                           \
  virtual RuntimeClass* getRuntimeClass() const;   \
  static RuntimeClass* staticRuntimeClass();
#define OXA_DECLARE_CLASS()                             \
 public:                                                \
  RuntimeClass* getRuntimeClass() const override;       \
  static RuntimeClass* staticRuntimeClass();

#define OXA_IMPLEMENT_RECORD_FUNCTIONS(Name)                               \
  RuntimeClass* Name::getRuntimeClass() const { return &oxaClass_##Name; } \
  RuntimeClass* Name::staticRuntimeClass() { return &oxaClass_##Name; }

// In the class's source file. Factory: nullptr, makeRegisteredObject<Name> or
// makeRegisteredMessage<Name>.
#define OXA_IMPLEMENT_CLASS(Name, Parent, Factory)                                                        \
  RuntimeClass oxaClass_##Name(RuntimeClass::Listed{#Name, false}, Factory, Parent::staticRuntimeClass()); \
  OXA_IMPLEMENT_RECORD_FUNCTIONS(Name)
#define OXA_IMPLEMENT_ROOT_CLASS(Name, Factory)                                          \
  RuntimeClass oxaClass_##Name(RuntimeClass::Listed{#Name, false}, Factory, &oxaClass_##Name); \
  OXA_IMPLEMENT_RECORD_FUNCTIONS(Name)
#define OXA_IMPLEMENT_HIDDEN_CLASS(Name, Parent, Factory)                                                \
  RuntimeClass oxaClass_##Name(RuntimeClass::Listed{#Name, true}, Factory, Parent::staticRuntimeClass()); \
  OXA_IMPLEMENT_RECORD_FUNCTIONS(Name)
// A class outside the program's table (the tests' and benchmarks' own), under its own name.
#define OXA_IMPLEMENT_UNLISTED_CLASS(Name, Parent, Factory)                                          \
  RuntimeClass oxaClass_##Name(#Name, hashClassName(#Name), Factory, Parent::staticRuntimeClass()); \
  OXA_IMPLEMENT_RECORD_FUNCTIONS(Name)
