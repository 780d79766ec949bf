#pragma once
// The static registration record of a class: name, 32-bit id, class index, factory, parent.
//
// A class declares its record with OXA_DECLARE_CLASS() (or OXA_DECLARE_ROOT_CLASS() for a
// class without a registered base) and defines it in its own source file with one of the
// OXA_IMPLEMENT_* macros below; the class must also have its row in ClassList.h.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/ClassList.h"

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

  // Registers the record with the manager (the program's registry when none is given).
  // A parent equal to the record itself makes the record a root.
  RuntimeClass(std::string name, uint32_t id, ObjectFactory factory, RuntimeClass* parent,
               RuntimeClassManager* manager = nullptr);
  RuntimeClass(std::string name, uint32_t id, MessageFactory factory, RuntimeClass* parent,
               RuntimeClassManager* manager = nullptr);
  RuntimeClass(std::string name, uint32_t id, std::nullptr_t, RuntimeClass* parent,
               RuntimeClassManager* manager = nullptr);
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

  std::string name;
  uint32_t id = 0;
  int32_t index = -1;
  ObjectFactory objectFactory = nullptr;
  MessageFactory messageFactory = nullptr;
  RuntimeClass* next = nullptr;
  RuntimeClass* parent = nullptr;

 private:
  void registerWith(RuntimeClass* parentRecord, RuntimeClassManager* manager);
};

// Factories: the default constructor, null when the allocation fails.
template <class T>
BasicLink* makeRegisteredObject() {
  return new (std::nothrow) T();
}
template <class T>
RPC* makeRegisteredMessage() {
  return new (std::nothrow) T();
}

// The records of every listed class, for parents and for the registry's link anchor.
#define OXA_DECLARE_READABLE_RECORD(Name) extern RuntimeClass oxaClass_##Name;
#define OXA_DECLARE_HIDDEN_RECORD(Name, Id) \
  extern RuntimeClass oxaClass_##Name;      \
  inline constexpr uint32_t CLASSID_##Name = Id;
OXA_READABLE_CLASSES(OXA_DECLARE_READABLE_RECORD)
OXA_HIDDEN_CLASSES(OXA_DECLARE_HIDDEN_RECORD)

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
#define OXA_IMPLEMENT_CLASS(Name, Parent, Factory)                                     \
  RuntimeClass oxaClass_##Name(#Name, hashClassName(#Name), Factory, &oxaClass_##Parent); \
  OXA_IMPLEMENT_RECORD_FUNCTIONS(Name)
#define OXA_IMPLEMENT_ROOT_CLASS(Name, Factory)                                      \
  RuntimeClass oxaClass_##Name(#Name, hashClassName(#Name), Factory, &oxaClass_##Name); \
  OXA_IMPLEMENT_RECORD_FUNCTIONS(Name)
#define OXA_IMPLEMENT_HIDDEN_CLASS(Name, Parent, Factory)                                          \
  RuntimeClass oxaClass_##Name(RuntimeClass::hiddenName(CLASSID_##Name), CLASSID_##Name, Factory, \
                               &oxaClass_##Parent);                                                 \
  OXA_IMPLEMENT_RECORD_FUNCTIONS(Name)
