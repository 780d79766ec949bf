#pragma once
// dynamic_cast<T*> of an object, remembered for the last class it met: where the object of
// a remote call's argument is checked, one class arrives thousands of times in a row (a
// spawn's chicks, a volley's bullets), and each dynamic_cast walked the hierarchy comparing
// class names. For one most-derived class the cast always lands the same distance from the
// whole object, so the answer for that class is kept and reused.
#include <cstddef>
#include <typeinfo>

template <class T, class From>
T* objectCast(From* object) {
  if (!object) return nullptr;
  struct Memo {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
    bool bIs = false;
  };
  // Per thread: the loader makes objects of its own.
  static thread_local Memo memo;
  const std::type_info* type = &typeid(*object);
  auto* whole = static_cast<char*>(dynamic_cast<void*>(object));
  if (type != memo.type) {
    T* cast = dynamic_cast<T*>(object);
    memo.type = type;
    memo.bIs = cast != nullptr;
    memo.offset = cast ? reinterpret_cast<char*>(cast) - whole : 0;
    return cast;
  }
  return memo.bIs ? reinterpret_cast<T*>(whole + memo.offset) : nullptr;
}
