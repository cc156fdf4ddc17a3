#pragma once

#include "ChoirSettings.h"
#include "LFO.h"
#include "LFOEnvelope.h"

#include <array>

/** The plain settings as the audio thread uses them for one block: each atomic is loaded once
    at the start of the block and made safe to use. A damaged state document can carry any
    number, so values outside their documented ranges are clamped and non-finite ones fall back
    to their defaults; nothing downstream then has to guard against them. */
struct BlockSettings
{
    static constexpr float maxTimeMs = 600000.0f;
    static constexpr float lfoTableSize = static_cast<float> (LFO::tableSize);

    float tune = 0.0f;
    int unisonVoicesNum = ChoirSettings::polyMode;
    bool isGlideLegato = false;
    float velocitySensitivityAmount = 0.0f;
    float mwVowelAmt = 0.0f;
    float mwLfoAmt = 0.0f;
    float atVowelAmt = 0.0f;
    float atLfoAmt = 0.0f;
    int pbRange = 2;
    int pbFormantRange = 0;
    float lfoPhase = 0.0f;
    LFOEnvelope::Times lfoEnvelopeTimes;
    bool isLfoEnv = false;
    bool isLfoPitch = true;
    bool isLfoVowel = false;
    bool isLfoFormant = false;
    int vowelAmountMultuplier = 2;
    int formantAmountMultiplier = 2;
    int voiceType = 1;
    std::array<int, ChoirSettings::numVowelPoints> vowelOrder { 0, 1, 2, 3, 4 };

    // Parameter-derived values for the voices (the block mirrors).
    float attackMs = 200.0f;
    float releaseMs = 1500.0f;
    float oscLevel = 1.0f;
    float airLevel = 0.0f;
    float detuneDepth = 0.01f;
    float spreadDepth = 0.0f;
    bool lfoKeyReset = false;

    /** Loads and sanitises the plain settings. */
    void loadFrom (const ChoirSettings& settings) noexcept;

    static float clampFinite (float value, float low, float high, float fallback) noexcept;
    /** Wraps a phase into [0, 2048); non-finite phases become 0. */
    static float wrapPhase (float phase) noexcept;
};
