#pragma once

#include <array>
#include <cstddef>

/** The fifteen host parameters: IDs, display names and ranges, in host order. */
namespace vozoz::params
{
/** The vowel axis: positions 0 to 800, 200 from one of its five points to the next. */
inline constexpr float vowelAxisLength = 800.0f;
/** The LFO rate at mid-travel of its range, in Hz, and the skew that puts it there. */
inline constexpr float lfoRateMidPoint = 20.0f;
inline constexpr float lfoRateSkew = 0.429605633f;
/** The cut frequency at mid-travel of the cut filter ranges, in Hz, and the skew that puts it
    there. */
inline constexpr float cutFrequencyMidPoint = 1000.0f;
inline constexpr float cutFrequencySkew = 0.2299045f;
/** The engine reads the levels as thousandths of their parameters, the LFO amount, detune and
    spread as hundredths. */
inline constexpr float perMille = 1000.0f;
inline constexpr float percent = 100.0f;
/** Version hint of every parameter ID. */
inline constexpr int versionHint = 1;

struct Spec
{
    const char* id;
    const char* name;
    bool isBool;
    float start;
    float end;
    float interval;
    float skew;
    float defaultValue;
};

enum Index
{
    overallVol,
    vowelPos,
    lfoRate,
    lfoAmount,
    lfoKbReset,
    formantStretch,
    glide,
    lowCut,
    highCut,
    detune,
    spread,
    attack,
    release,
    air,
    oscVol,
    count
};

// clang-format off
inline constexpr std::array<Spec, count> specs { {
    { "overallVol",     "Overall Vol",  false, 0.0f,    1000.0f,         1.0f,   1.0f,             750.0f },
    { "vowelPos",       "Vowel",        false, 0.0f,    vowelAxisLength, 1.0f,   1.0f,             400.0f },
    { "lfoRate",        "LFO Rate",     false, 0.1f,    100.0f,          0.01f,  lfoRateSkew,      5.0f },
    { "lfoAmount",      "LFO Amount",   false, -100.0f, 100.0f,          0.1f,   1.0f,             0.0f },
    { "lfoKbReset",     "LFO Kb Reset", true,  0.0f,    1.0f,            1.0f,   1.0f,             0.0f },
    { "formantStretch", "Formant",      false, 0.25f,   4.0f,            0.001f, 1.0f,             1.0f },
    { "glide",          "Glide Time",   false, 0.0f,    5000.0f,         1.0f,   1.0f,             0.0f },
    { "lowCut",         "Low Cut",      false, 20.0f,   20000.0f,        1.0f,   cutFrequencySkew, 20.0f },
    { "highCut",        "High Cut",     false, 20.0f,   20000.0f,        1.0f,   cutFrequencySkew, 20000.0f },
    { "detune",         "Detune",       false, 0.0f,    100.0f,          1.0f,   1.0f,             1.0f },
    { "spread",         "Spread",       false, 0.0f,    100.0f,          1.0f,   1.0f,             0.0f },
    { "attack",         "Attack",       false, 0.0f,    5000.0f,         1.0f,   1.0f,             200.0f },
    { "release",        "Release",      false, 0.0f,    5000.0f,         1.0f,   1.0f,             1500.0f },
    { "air",            "Air",          false, 0.0f,    1000.0f,         1.0f,   1.0f,             0.0f },
    { "oscVol",         "Osc Vol",      false, 0.0f,    1000.0f,         1.0f,   1.0f,             1000.0f },
} };
// clang-format on

constexpr float defaultOf (Index index)
{
    return specs[static_cast<std::size_t> (index)].defaultValue;
}
} // namespace vozoz::params
