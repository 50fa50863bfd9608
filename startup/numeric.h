// The numeric rules the program's values follow: signed 16-bit arithmetic
// that refuses to wrap, conversion to 16 bits rounding halves to even, and
// Int() as floor. Written once; every caller uses these.
#pragma once

#include <cmath>
#include <cstdint>
#include <exception>

namespace noctaris {

// A value left the signed 16-bit range. What was done before it stays done.
// A plain std::exception: std::overflow_error would carry a copy-on-write
// string, and with it a second std::string implementation, into the program.
class OverflowError : public std::exception {
 public:
  const char* what() const noexcept override { return "Overflow"; }
};

inline std::int16_t checkedInt16(long long value) {
  if (value < INT16_MIN || value > INT16_MAX) throw OverflowError();
  return static_cast<std::int16_t>(value);
}

inline std::int16_t addInt16(std::int16_t a, std::int16_t b) { return checkedInt16(static_cast<long long>(a) + b); }
inline std::int16_t subInt16(std::int16_t a, std::int16_t b) { return checkedInt16(static_cast<long long>(a) - b); }
inline std::int16_t mulInt16(std::int16_t a, std::int16_t b) { return checkedInt16(static_cast<long long>(a) * b); }

// Nearest integer, halves to the even neighbour, as a double.
inline double roundHalfEven(double value) {
  const double below = std::floor(value);
  const double fraction = value - below;
  if (fraction > 0.5) return below + 1.0;
  if (fraction < 0.5) return below;
  return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

// Nearest integer, halves to the even neighbour; outside 16 bits (or not a
// number at all) is an overflow.
inline std::int16_t roundToInt16(double value) {
  if (!std::isfinite(value)) throw OverflowError();
  const double r = roundHalfEven(value);
  if (r < INT16_MIN || r > INT16_MAX) throw OverflowError();
  return static_cast<std::int16_t>(r);
}

// A sum in single precision, as two of the toolkit's Single values add: the
// result is rounded to float before anything compares it.
inline float addSingle(float a, float b) { return static_cast<float>(a + b); }

// Int(v): the largest integer not greater than v.
inline long long intFloor(double value) { return static_cast<long long>(std::floor(value)); }

}  // namespace noctaris
