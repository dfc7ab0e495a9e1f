#pragma once
// Rounding and checked narrowing conversions used wherever a number becomes an integer.
// A number is rounded to the nearest whole number, a half going to the even neighbour;
// a result that does not fit the target width (or is not finite) throws std::overflow_error.
#include <cstdint>

// Nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
double RoundHalfEven(double v);

// Rounded half to even into 16 or 32 bits; throws std::overflow_error when out of range.
int16_t ToInt16(double v);
int32_t ToInt32(double v);

// True when v, rounded halves to even, is a 32-bit integer (so ToInt32 takes it); false for
// a value that is not finite.
bool FitsInt32(double v);

// Narrowing of whole numbers; throws std::overflow_error when out of range.
int16_t NarrowToInt16(int64_t v);
int32_t NarrowToInt32(int64_t v);

// Saturating forms for values that are drawn or stored whatever they hold: a value outside
// the target range gives the nearest end, and a value that is not a number gives 0.
int16_t SaturateToInt16(double v);
int32_t SaturateToInt32(double v);

// A 16-bit word of the simulator read as signed: values of 32768 and above less 65536
// (16384 stays 16384, 49152 gives -16384, 65535 gives -1). Only the low 16 bits count.
int32_t SignedWord16(int64_t word);

// Negation of a 32-bit value that cannot overflow: the most negative value, which has no
// positive counterpart, gives the largest positive one (axis and rudder words).
int32_t NegateSaturated32(int32_t v);
