#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

/** GCC and clang vector types for the DSP written lane by lane (voice bank, formant bank,
    decimator, soft clipper), and the inlining those loops rely on. */

// The lane vectors never cross a library boundary, so GCC's note that their calling convention
// differs between compiler versions does not concern this code.
#pragma GCC diagnostic ignored "-Wpsabi"

/** Forces inlining of the small lane helpers, which the loops need to stay in registers. */
#define VOZOZ_ALWAYS_INLINE inline __attribute__ ((always_inline))

namespace simd
{
/** Float, signed and unsigned 32-bit lanes, and doubles, W of each. */
template <int W>
struct Lanes;

template <>
struct Lanes<4>
{
    using Float = float __attribute__ ((vector_size (16)));
    using Int = std::int32_t __attribute__ ((vector_size (16)));
    using Unsigned = std::uint32_t __attribute__ ((vector_size (16)));
    using Double = double __attribute__ ((vector_size (32)));
};

template <>
struct Lanes<8>
{
    using Float = float __attribute__ ((vector_size (32)));
    using Int = std::int32_t __attribute__ ((vector_size (32)));
    using Unsigned = std::uint32_t __attribute__ ((vector_size (32)));
    using Double = double __attribute__ ((vector_size (64)));
};

template <>
struct Lanes<16>
{
    using Float = float __attribute__ ((vector_size (64)));
    using Int = std::int32_t __attribute__ ((vector_size (64)));
    using Unsigned = std::uint32_t __attribute__ ((vector_size (64)));
    using Double = double __attribute__ ((vector_size (128)));
};

/** The integer, unsigned and mask types that go with a float type, so that one template serves
    one voice (float, with bool masks) and lanes of voices (vectors, with all-ones lanes as
    masks). */
template <typename Float>
struct Traits
{
    using Int = std::int32_t;
    using Unsigned = std::uint32_t;
    using Mask = bool;
    using Double = double;
};

template <int W>
struct VectorTraits
{
    using Int = typename Lanes<W>::Int;
    using Unsigned = typename Lanes<W>::Unsigned;
    using Mask = typename Lanes<W>::Int;
    using Double = typename Lanes<W>::Double;
};

template <>
struct Traits<Lanes<4>::Float> : VectorTraits<4>
{
};
template <>
struct Traits<Lanes<8>::Float> : VectorTraits<8>
{
};
template <>
struct Traits<Lanes<16>::Float> : VectorTraits<16>
{
};

/** a where the mask is set, b elsewhere. */
template <typename Mask, typename T>
VOZOZ_ALWAYS_INLINE T select (Mask mask, T a, T b) noexcept
{
    return mask ? a : b;
}

/** x in every lane. */
template <typename T, typename Scalar>
VOZOZ_ALWAYS_INLINE T splat (Scalar x) noexcept
{
    if constexpr (std::is_arithmetic_v<T>)
        return static_cast<T> (x);
    else
        return T {} + x;
}

/** Integers (or unsigned integers) converted to floats, lane by lane. */
template <typename Float, typename Integer>
VOZOZ_ALWAYS_INLINE Float toFloat (Integer x) noexcept
{
    if constexpr (std::is_arithmetic_v<Float>)
        return static_cast<Float> (x);
    else
        return __builtin_convertvector(x, Float);
}

/** Floats widened to doubles, or doubles rounded to floats, lane by lane. */
template <typename To, typename From>
VOZOZ_ALWAYS_INLINE To convert (From x) noexcept
{
    if constexpr (std::is_arithmetic_v<To>)
        return static_cast<To> (x);
    else
        return __builtin_convertvector(x, To);
}

/** The first and the last four of eight float lanes, and eight made of two fours: work in
    doubles on eight lanes goes four at a time, the width one AVX2 register holds. */
VOZOZ_ALWAYS_INLINE Lanes<4>::Float lowHalf (Lanes<8>::Float x) noexcept
{
    return __builtin_shufflevector (x, x, 0, 1, 2, 3);
}
VOZOZ_ALWAYS_INLINE Lanes<4>::Float highHalf (Lanes<8>::Float x) noexcept
{
    return __builtin_shufflevector (x, x, 4, 5, 6, 7);
}
VOZOZ_ALWAYS_INLINE Lanes<8>::Float join (Lanes<4>::Float low, Lanes<4>::Float high) noexcept
{
    return __builtin_shufflevector (low, high, 0, 1, 2, 3, 4, 5, 6, 7);
}

/** a and not b. */
VOZOZ_ALWAYS_INLINE bool andNot (bool a, bool b) noexcept
{
    return a && ! b;
}
template <typename Mask>
VOZOZ_ALWAYS_INLINE Mask andNot (Mask a, Mask b) noexcept
{
    return a & ~b;
}

/** A mask with every lane set. */
template <typename Mask>
VOZOZ_ALWAYS_INLINE Mask allLanes() noexcept
{
    if constexpr (std::is_same_v<Mask, bool>)
        return true;
    else
        return Mask {} - 1;
}

/** True when any lane of the mask is set. */
VOZOZ_ALWAYS_INLINE bool any (bool mask) noexcept
{
    return mask;
}
VOZOZ_ALWAYS_INLINE bool any (Lanes<4>::Int mask) noexcept
{
#if defined(__SSE__)
    Lanes<4>::Float bits;
    std::memcpy (&bits, &mask, sizeof (bits));
    return __builtin_ia32_movmskps (bits) != 0;
#else
    return (mask[0] | mask[1] | mask[2] | mask[3]) != 0;
#endif
}
VOZOZ_ALWAYS_INLINE bool any (Lanes<8>::Int mask) noexcept
{
    return any (Lanes<4>::Int (__builtin_shufflevector (mask, mask, 0, 1, 2, 3) |
                               __builtin_shufflevector (mask, mask, 4, 5, 6, 7)));
}

using Float4 = Lanes<4>::Float;
using Int4 = Lanes<4>::Int;
using Float8 = Lanes<8>::Float;
using Int8 = Lanes<8>::Int;
} // namespace simd
