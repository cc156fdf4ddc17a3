#pragma once

#include <cstdint>

/** GCC and clang vector types for the DSP written lane by lane (voice bank, formant bank,
    decimator, soft clipper), and the inlining those loops rely on. */

// The lane vectors never cross a library boundary, so GCC's note that their calling convention
// differs between compiler versions does not concern this code.
#pragma GCC diagnostic ignored "-Wpsabi"

/** Forces inlining of the small lane helpers, which the loops need to stay in registers. */
#define VOZOZ_ALWAYS_INLINE inline __attribute__ ((always_inline))

namespace simd
{
/** Float, signed and unsigned 32-bit lanes, W of each. */
template <int W>
struct Lanes;

template <>
struct Lanes<4>
{
    using Float = float __attribute__ ((vector_size (16)));
    using Int = std::int32_t __attribute__ ((vector_size (16)));
    using Unsigned = std::uint32_t __attribute__ ((vector_size (16)));
};

template <>
struct Lanes<8>
{
    using Float = float __attribute__ ((vector_size (32)));
    using Int = std::int32_t __attribute__ ((vector_size (32)));
    using Unsigned = std::uint32_t __attribute__ ((vector_size (32)));
};

template <>
struct Lanes<16>
{
    using Float = float __attribute__ ((vector_size (64)));
    using Int = std::int32_t __attribute__ ((vector_size (64)));
    using Unsigned = std::uint32_t __attribute__ ((vector_size (64)));
};

using Float4 = Lanes<4>::Float;
using Int4 = Lanes<4>::Int;
using Float8 = Lanes<8>::Float;
using Int8 = Lanes<8>::Int;
} // namespace simd
