#include "LFO.h"

#include <cmath>

namespace
{
LFO::SineTable makeSineTable() noexcept
{
    constexpr float twoPi = 6.2831855f;
    constexpr float positionScale = 1.0f / static_cast<float> (LFO::tableSize);

    // The argument in single precision, its sine in double, rounded once: every entry is the
    // correctly rounded sine of its argument on any maths library (no true value lies within
    // 2^-37 of a rounding boundary), where the single-precision sin may miss by one unit in the
    // last place.
    LFO::SineTable table {};
    for (int i = 0; i < LFO::tableSize; ++i)
    {
        const auto argument = (static_cast<float> (i) * positionScale) * twoPi;
        table[static_cast<size_t> (i)] =
            static_cast<float> (std::sin (static_cast<double> (argument)));
    }
    return table;
}
} // namespace

const LFO::SineTable LFO::sineTable = makeSineTable();
