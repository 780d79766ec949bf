#pragma once
// dynamic_cast<T*> of an object, remembered for the last class it met: where the object of
// a remote call's argument is checked, one class arrives thousands of times in a row (a
// spawn's chicks, a volley's bullets), and each dynamic_cast walked the hierarchy comparing
// class names. For one most-derived class the cast always lands the same distance from the
// whole object, so the answer for that class is kept and reused.
#include <cstddef>
#include <typeinfo>

// The remembered cast as an object of its own, for a link that meets one class again and again
// (a mover's parent each frame) among others that meet other classes.
template <class T>
class RememberedCast {
 public:
  template <class From>
  T* operator()(From* object) {
    if (!object) return nullptr;
    const std::type_info* seen = &typeid(*object);
    auto* whole = static_cast<char*>(dynamic_cast<void*>(object));
    if (seen != type) {
      T* cast = dynamic_cast<T*>(object);
      type = seen;
      bIs = cast != nullptr;
      offset = cast ? reinterpret_cast<char*>(cast) - whole : 0;
      return cast;
    }
    return bIs ? reinterpret_cast<T*>(whole + offset) : nullptr;
  }

 private:
  const std::type_info* type = nullptr;
  std::ptrdiff_t offset = 0;
  bool bIs = false;
};

template <class T, class From>
T* objectCast(From* object) {
  // Per thread: the loader makes objects of its own.
  static thread_local RememberedCast<T> memo;
  return memo(object);
}
