#pragma once

#include "NoiseGenerator.h"
#include "Syllables.h"

#include <array>

namespace words
{
/** Shapes a syllable's consonants on the sung sound, at its start (onset) and when its keys are
    released (coda), from what the engine has: noise, a band-pass, the voiced sound's level and a
    low-pass. Hissed consonants are a noise burst in a bright band (voiced ones lower and
    quieter, over a softened voice); stops a closure that silences the voice, then a click; hummed
    ones a voiced start with the formants closed down (a low-pass opening). The level scales
    every effect; at 0 the sound passes untouched. Audio thread only. */
class Consonants
{
public:
    // Timings in milliseconds.
    static constexpr float hissAttackMs = 10.0f, hissHoldMs = 40.0f, hissEndMs = 70.0f;
    static constexpr float voiceFadeInMs = 60.0f;
    static constexpr float stopClosureMs = 30.0f, voicedStopClosureMs = 15.0f;
    static constexpr float clickMs = 4.0f, stopReleaseMs = 10.0f;
    static constexpr float humMs = 60.0f, codaMs = 90.0f;
    // Bands and levels.
    static constexpr float hissBandHz = 6500.0f, voicedHissBandHz = 4000.0f, bandQ = 2.0f;
    static constexpr float clickHighPassHz = 2000.0f;
    static constexpr float humStartHz = 400.0f, humEndHz = 8000.0f;
    static constexpr float hissLevel = 0.25f, clickLevel = 0.3f;

    void prepare (double sampleRate) noexcept;
    /** A consonant starts now: an onset, or a coda at the release. none ends any shaping. */
    void start (Consonant kind, float level, bool coda) noexcept;
    /** True when process() would change nothing: no consonant, or one whose shaping is over
        (all but a hummed coda, whose low-pass stays closed until the next syllable). */
    bool isIdle() const noexcept
    {
        return kind == Consonant::none ||
               (elapsedMs > codaMs && ! (kind == Consonant::hum && isCoda));
    }

    /** Shapes one stereo sample of the sung sound. */
    void process (float& left, float& right) noexcept;

private:
    float noise() noexcept { return 2.0f * random.nextFloat() - 1.0f; }
    float bandPass (size_t channel, float x) noexcept;
    void setBand (float hz) noexcept;

    Consonant kind = Consonant::none;
    bool isCoda = false;
    float level = 0.0f;
    float elapsedMs = 0.0f;
    float msPerSample = 1.0f / 48.0f;
    float sampleRate = 48000.0f;
    NoiseGenerator random { 0x5eedu };
    // Band-pass (state-variable, trapezoidal) and the one-pole filters, per channel.
    float g = 0.0f, k = 0.5f;
    std::array<float, 2> ic1 {}, ic2 {}, lowPass {}, highPass {};
    float clickCoefficient = 0.0f;
};
} // namespace words
