// Put in front of every file of the WebAssembly build by its toolchain file (emscripten.cmake).
// The libc++ of Debian 12's emscripten predates std::make_unique_for_overwrite, which the engine
// uses for buffers it fills itself; this gives it the standard's meaning until that libc++ has
// it.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#if !defined(__cpp_lib_smart_ptr_for_overwrite)
namespace std {

template <typename T>
requires is_unbounded_array_v<T> unique_ptr<T> make_unique_for_overwrite(size_t size) {
  return unique_ptr<T>(new remove_extent_t<T>[size]);
}

template <typename T>
requires(!is_array_v<T>) unique_ptr<T> make_unique_for_overwrite() {
  return unique_ptr<T>(new T);
}

}  // namespace std
#endif
