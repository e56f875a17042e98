#pragma once
// Standard library pieces that not every toolchain the game builds with has yet. The browser build's
// C++ library (emscripten 3.1 with libc++ 14) lacks <coroutine> (it has the experimental one),
// std::bit_cast, floating-point from_chars/to_chars and make_unique_for_overwrite; the desktop build
// uses the standard ones.
#include <charconv>
#include <cstring>
#include <memory>
#include <system_error>
#include <limits>
#include <type_traits>
#include <version>

#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif

#if !defined(__cpp_lib_to_chars) || __cpp_lib_to_chars < 201611L
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#endif

namespace compat {

template <class To, class From>
To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
#endif
}

template <class T>
std::unique_ptr<T> MakeUniqueForOverwrite(std::size_t count) {
#if defined(__cpp_lib_smart_ptr_for_overwrite)
  return std::make_unique_for_overwrite<T>(count);
#else
  return std::unique_ptr<T>(new std::remove_extent_t<T>[count]);
#endif
}

// from_chars for whole numbers and floating point, with the standard's contract: the whole result
// struct, no locale, no leading '+' or white space accepted.
template <class Number>
std::from_chars_result FromChars(const char* first, const char* last, Number& value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  return std::from_chars(first, last, value);
#else
  if constexpr (std::is_integral_v<Number>) {
    return std::from_chars(first, last, value);
  } else {
    if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first)))
      return {first, std::errc::invalid_argument};
    const std::string text(first, last);  // strtod needs a terminated string
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE || (std::is_same_v<Number, float> && std::isfinite(parsed) &&
                            std::fabs(parsed) > static_cast<double>(std::numeric_limits<float>::max())))
      return {stop, std::errc::result_out_of_range};
    value = static_cast<Number>(parsed);
    return {stop, std::errc()};
  }
#endif
}

// to_chars of a float in its shortest form that reads back as the same value.
inline std::to_chars_result ToCharsShortest(char* first, char* last, float value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  return std::to_chars(first, last, value);
#else
  char text[48];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  const std::size_t length = std::strlen(text);
  if (length > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
  std::memcpy(first, text, length);
  return {first + length, std::errc()};
#endif
}

}  // namespace compat
