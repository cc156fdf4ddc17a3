#pragma once

#include "ChoirSettings.h"
#include "LFO.h"
#include "LFOEnvelope.h"

#include <array>

/** The plain settings as the audio thread uses them for one block: each atomic is loaded once
    at the start of the block and made safe to use as its row in the settings table says. A
    damaged state document can carry any number, so values outside their ranges are clamped and
    non-finite ones fall back to a safe value; nothing downstream then has to guard against them.
    The parameter-derived values the voices read come with them. */
struct BlockSettings : VoiceParameterValues<float, bool>
{
    static constexpr float maxTimeMs = settings::maxTimeMs;
    static constexpr float lfoTableSize = settings::phaseCycle;

#define VOZOZ_BLOCK_SETTING(kind, member, ...)                                                     \
    settings::ValueType<settings::Kind::kind> member = settings::rows::member.defaultValue;
    VOZOZ_PLAIN_SETTINGS (VOZOZ_BLOCK_SETTING)
#undef VOZOZ_BLOCK_SETTING

    std::array<int, ChoirSettings::numVowelPoints> vowelOrder { 0, 1, 2, 3, 4 };
    /** The three LFO envelope times above, as every LFO envelope reads them. */
    LFOEnvelope::Times lfoEnvelopeTimes;

    /** Loads and sanitises the plain settings. */
    void loadFrom (const ChoirSettings& settings) noexcept;

    static float clampFinite (float value, float low, float high, float fallback) noexcept;
    /** Wraps a phase into [0, 2048); non-finite phases become 0. */
    static float wrapPhase (float phase) noexcept;

    /** A stored value made safe as its row says. */
    static float sanitise (const settings::Row<float>& row, float value) noexcept;
    static int sanitise (const settings::Row<int>& row, int value) noexcept;
    static bool sanitise (const settings::Row<bool>&, bool value) noexcept
    {
        return value;
    }
};
