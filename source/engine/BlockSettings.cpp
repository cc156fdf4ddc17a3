#include "BlockSettings.h"

#include <algorithm>
#include <cmath>

float BlockSettings::clampFinite (float value, float low, float high, float fallback) noexcept
{
    return std::isfinite (value) ? std::clamp (value, low, high) : fallback;
}

float BlockSettings::wrapPhase (float phase) noexcept
{
    if (! std::isfinite (phase))
        return 0.0f;

    auto wrapped = std::fmod (phase, lfoTableSize);
    if (wrapped < 0.0f)
        wrapped += lfoTableSize;
    // fmod of a tiny negative number can round back up to the table size.
    return wrapped < lfoTableSize ? wrapped : 0.0f;
}

float BlockSettings::sanitise (const settings::Row<float>& row, float value) noexcept
{
    using settings::Kind;

    if (row.kind == Kind::phase)
        return wrapPhase (value);
    // A time that is no number counts as no time at all; any other number as its default.
    const auto fallback = row.kind == Kind::time ? 0.0f : row.defaultValue;
    return clampFinite (value, row.minimum, row.maximum, fallback);
}

int BlockSettings::sanitise (const settings::Row<int>& row, int value) noexcept
{
    return std::clamp (value, row.minimum, row.maximum);
}

void BlockSettings::loadFrom (const ChoirSettings& s) noexcept
{
    constexpr auto relaxed = std::memory_order_relaxed;

#define VOZOZ_LOAD_SETTING(kind, member, ...)                                                      \
    member = sanitise (settings::rows::member, s.member.load (relaxed));
    VOZOZ_PLAIN_SETTINGS (VOZOZ_LOAD_SETTING)
#undef VOZOZ_LOAD_SETTING

    lfoEnvelopeTimes = { lfoEnvDelayTimeMs, lfoEnvAttackTimeMs, lfoEnvReleaseTimeMs };
    for (size_t i = 0; i < vowelOrder.size(); ++i)
        vowelOrder[i] = std::clamp (s.vowelOrder[i].load (relaxed), 0, settings::maxVowelSlot);
}
