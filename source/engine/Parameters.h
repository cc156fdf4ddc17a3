#pragma once

#include <array>

/** The fifteen host parameters: IDs, display names and ranges, in host order. */
namespace vozoz::params
{
/** Skew that puts 20 Hz at mid-travel of the LFO rate range. */
inline constexpr float lfoRateSkew = 0.429605633f;
/** Skew that puts 1000 Hz at mid-travel of the cut filter ranges. */
inline constexpr float cutFrequencySkew = 0.2299045f;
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
    { "overallVol",     "Overall Vol",  false, 0.0f,    1000.0f,  1.0f,    1.0f,             750.0f },
    { "vowelPos",       "Vowel",        false, 0.0f,    800.0f,   1.0f,    1.0f,             400.0f },
    { "lfoRate",        "LFO Rate",     false, 0.1f,    100.0f,   0.01f,   lfoRateSkew,      5.0f },
    { "lfoAmount",      "LFO Amount",   false, -100.0f, 100.0f,   0.1f,    1.0f,             0.0f },
    { "lfoKbReset",     "LFO Kb Reset", true,  0.0f,    1.0f,     1.0f,    1.0f,             0.0f },
    { "formantStretch", "Formant",      false, 0.25f,   4.0f,     0.001f,  1.0f,             1.0f },
    { "glide",          "Glide Time",   false, 0.0f,    5000.0f,  1.0f,    1.0f,             0.0f },
    { "lowCut",         "Low Cut",      false, 20.0f,   20000.0f, 1.0f,    cutFrequencySkew, 20.0f },
    { "highCut",        "High Cut",     false, 20.0f,   20000.0f, 1.0f,    cutFrequencySkew, 20000.0f },
    { "detune",         "Detune",       false, 0.0f,    100.0f,   1.0f,    1.0f,             1.0f },
    { "spread",         "Spread",       false, 0.0f,    100.0f,   1.0f,    1.0f,             0.0f },
    { "attack",         "Attack",       false, 0.0f,    5000.0f,  1.0f,    1.0f,             200.0f },
    { "release",        "Release",      false, 0.0f,    5000.0f,  1.0f,    1.0f,             1500.0f },
    { "air",            "Air",          false, 0.0f,    1000.0f,  1.0f,    1.0f,             0.0f },
    { "oscVol",         "Osc Vol",      false, 0.0f,    1000.0f,  1.0f,    1.0f,             1000.0f },
} };
// clang-format on
} // namespace vozoz::params
