#include "LFO.h"

#include <cmath>

namespace
{
LFO::SineTable makeSineTable() noexcept
{
    constexpr float twoPi = 6.2831855f;
    constexpr float positionScale = 1.0f / static_cast<float> (LFO::tableSize);

    LFO::SineTable table {};
    for (int i = 0; i < LFO::tableSize; ++i)
        table[static_cast<size_t> (i)] =
            std::sin ((static_cast<float> (i) * positionScale) * twoPi);
    return table;
}
} // namespace

const LFO::SineTable LFO::sineTable = makeSineTable();
