/*
 * Shapes consonants onto the sung stereo stream sample by sample. start() sets the kind, level and
 * onset or coda, restarts the clock and clears the filter memories. process() then derives, per
 * kind, a voice gain, hiss and click amounts and a low-pass cutoff, scales them by the level, and
 * applies them to each channel.
 */
#include "Consonants.h"

#include <algorithm>
#include <cmath>

namespace words
{
namespace
{
constexpr float pi = 3.14159265f;

/** 0 to 1 over [start, end) of t; 0 before, 1 after. */
float ramp (float t, float start, float end) noexcept
{
    // Example: t = 55, start 40, end 70 gives 0.5.
    return std::clamp ((t - start) / (end - start), 0.0f, 1.0f);
}

float onePoleCoefficient (float hz, float sampleRate) noexcept
{
    // Matched one-pole coefficient: 2000 Hz at 48 kHz gives 1 - e^-0.262, about 0.23.
    return 1.0f - std::exp (-2.0f * pi * hz / sampleRate);
}
} // namespace

void Consonants::prepare (double newSampleRate) noexcept
{
    sampleRate = static_cast<float> (newSampleRate);
    msPerSample = 1000.0f / sampleRate;
    clickCoefficient = onePoleCoefficient (clickHighPassHz, sampleRate);
    kind = Consonant::none;
}

void Consonants::setBand (float hz) noexcept
{
    // Prewarped trapezoidal gain, with the centre capped at 0.45 of the rate so tan stays finite.
    g = std::tan (pi * std::min (hz, 0.45f * sampleRate) / sampleRate);
    k = 1.0f / bandQ;
}

void Consonants::start (Consonant newKind, float newLevel, bool coda) noexcept
{
    // A level of zero or below stores none, so process() returns at once.
    kind = newLevel > 0.0f ? newKind : Consonant::none;
    level = std::clamp (newLevel, 0.0f, 1.0f);
    isCoda = coda;
    elapsedMs = 0.0f;
    setBand (kind == Consonant::voicedHiss ? voicedHissBandHz : hissBandHz);
    ic1 = {};
    ic2 = {};
    highPass = {};
}

float Consonants::bandPass (size_t ch, float x) noexcept
{
    const auto a1 = 1.0f / (1.0f + g * (g + k));
    const auto v1 = a1 * (ic1[ch] + g * (x - ic2[ch]));
    const auto v2 = ic2[ch] + g * v1;
    ic1[ch] = 2.0f * v1 - ic1[ch];
    ic2[ch] = 2.0f * v2 - ic2[ch];
    return k * v1; // unity gain at the centre
}

void Consonants::process (float& left, float& right) noexcept
{
    if (kind == Consonant::none)
        return;

    const auto t = elapsedMs;
    // The clock stops at 1e6 ms so it never grows without bound; every timing is far below that.
    elapsedMs = std::min (elapsedMs + msPerSample, 1.0e6f);
    float voiced = 1.0f;
    float hiss = 0.0f;
    float click = 0.0f;
    float lowPassHz = 0.0f;

    switch (kind)
    {
        case Consonant::hiss:
        case Consonant::voicedHiss:
        {
            const bool isVoiced = kind == Consonant::voicedHiss;
            const auto envelope =
                isCoda ? ramp (t, 0.0f, 2.0f * hissAttackMs) * (1.0f - ramp (t, hissHoldMs, codaMs))
                       : ramp (t, 0.0f, hissAttackMs) * (1.0f - ramp (t, hissHoldMs, hissEndMs));
            hiss = envelope * hissLevel * (isVoiced ? 0.5f : 1.0f);
            if (! isCoda)
            {
                const auto softened = isVoiced ? 0.6f : 0.2f;
                // The voice dips to 0.2 (unvoiced) or 0.6 (voiced) and climbs back: unvoiced at t
                // = 30 gives 1 - 0.8 × 0.5 = 0.6.
                voiced = 1.0f - (1.0f - softened) * (1.0f - ramp (t, 0.0f, voiceFadeInMs));
            }
            break;
        }
        case Consonant::stop:
        case Consonant::voicedStop:
        {
            const bool isVoiced = kind == Consonant::voicedStop;
            // A coda stop has no closure, so the voice is untouched and the click sounds from t =
            // 0.
            const auto closure = isCoda ? 0.0f : (isVoiced ? voicedStopClosureMs : stopClosureMs);
            const auto closed = isVoiced ? 0.3f : 0.0f;
            if (! isCoda)
                voiced = t < closure ? closed
                                     : closed + (1.0f - closed) *
                                                    ramp (t, closure, closure + stopReleaseMs);
            // The click fades linearly over clickMs; a voiced stop at t = 17 gives 0.3 × 0.5 × 0.5
            // = 0.075.
            if (t >= closure && t < closure + clickMs)
                click = clickLevel * (isVoiced ? 0.5f : 1.0f) *
                        (1.0f - ramp (t, closure, closure + clickMs));
            break;
        }
        case Consonant::hum:
        {
            // A coda closes over codaMs and, because ramp clamps, stays at 0, holding the low-pass
            // at humStartHz.
            const auto opening = isCoda ? 1.0f - ramp (t, 0.0f, codaMs) : ramp (t, 0.0f, humMs);
            if (opening < 1.0f)
                lowPassHz = humStartHz * std::pow (humEndHz / humStartHz, opening);
            voiced = 1.0f - 0.5f * (1.0f - opening);
            break;
        }
        case Consonant::none:
            break;
    }

    // The level scales every effect: at 0 nothing changes.
    voiced = 1.0f - level * (1.0f - voiced);
    hiss *= level;
    click *= level;
    // The level moves the cutoff toward humEndHz: level 0.5 with 400 Hz gives 4200 Hz. Without a
    // low-pass, coefficient 1 makes the state copy the input.
    const auto lowPassCoefficient =
        lowPassHz > 0.0f
            ? onePoleCoefficient (humEndHz + level * (lowPassHz - humEndHz), sampleRate)
            : 1.0f;

    for (size_t ch = 0; ch < 2; ++ch)
    {
        auto& x = ch == 0 ? left : right;
        lowPass[ch] += lowPassCoefficient * (x - lowPass[ch]);
        x = (lowPassHz > 0.0f ? lowPass[ch] : x) * voiced;
        if (hiss > 0.0f)
            x += hiss * bandPass (ch, noise());
        if (click > 0.0f)
        {
            const auto n = noise();
            // Noise minus its one-pole low-pass gives the click noise high-passed around
            // clickHighPassHz.
            highPass[ch] += clickCoefficient * (n - highPass[ch]);
            x += click * (n - highPass[ch]);
        }
    }
}
} // namespace words
