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

void BlockSettings::loadFrom (const ChoirSettings& s) noexcept
{
    constexpr auto relaxed = std::memory_order_relaxed;

    tune = clampFinite (s.tune.load (relaxed), -1.0f, 1.0f, 0.0f);
    unisonVoicesNum = std::clamp (s.unisonVoicesNum.load (relaxed), ChoirSettings::monoMode,
                                  ChoirSettings::polyMode);
    isGlideLegato = s.isGlideLegato.load (relaxed);
    velocitySensitivityAmount =
        clampFinite (s.velocitySensitivityAmount.load (relaxed), 0.0f, 1.0f, 0.0f);
    mwVowelAmt = clampFinite (s.mwVowelAmt.load (relaxed), -1.0f, 1.0f, 0.0f);
    mwLfoAmt = clampFinite (s.mwLfoAmt.load (relaxed), -1.0f, 1.0f, 0.0f);
    atVowelAmt = clampFinite (s.atVowelAmt.load (relaxed), -1.0f, 1.0f, 0.0f);
    atLfoAmt = clampFinite (s.atLfoAmt.load (relaxed), -1.0f, 1.0f, 0.0f);
    pbRange = std::clamp (s.pbRange.load (relaxed), 0, 12);
    pbFormantRange = std::clamp (s.pbFormantRange.load (relaxed), 0, 24);
    lfoPhase = wrapPhase (s.lfoPhase.load (relaxed));
    lfoEnvelopeTimes.delayMs =
        clampFinite (s.lfoEnvDelayTimeMs.load (relaxed), 0.0f, maxTimeMs, 0.0f);
    lfoEnvelopeTimes.attackMs =
        clampFinite (s.lfoEnvAttackTimeMs.load (relaxed), 0.0f, maxTimeMs, 0.0f);
    lfoEnvelopeTimes.releaseMs =
        clampFinite (s.lfoEnvReleaseTimeMs.load (relaxed), 0.0f, maxTimeMs, 0.0f);
    isLfoEnv = s.isLfoEnv.load (relaxed);
    isLfoPitch = s.isLfoPitch.load (relaxed);
    isLfoVowel = s.isLfoVowel.load (relaxed);
    isLfoFormant = s.isLfoFormant.load (relaxed);
    vowelAmountMultuplier = std::clamp (s.vowelAmountMultuplier.load (relaxed), 1, 4);
    formantAmountMultiplier = std::clamp (s.formantAmountMultiplier.load (relaxed), 1, 4);
    voiceType = std::clamp (s.voiceType.load (relaxed), 0, 4);
    for (size_t i = 0; i < vowelOrder.size(); ++i)
        vowelOrder[i] = std::clamp (s.vowelOrder[i].load (relaxed), 0, 4);
}
