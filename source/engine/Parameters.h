#pragma once

#include <array>
#include <cstddef>

/** The fifteen host parameters: IDs, display names and ranges, in host order. */
namespace params
{
/** The vowel axis: positions 0 to 800, 200 from one of its five points to the next. The
    parameter table keeps ranges in double, the engine works in float. */
inline constexpr double vowelAxisSpan = 800.0;
inline constexpr float vowelAxisLength = static_cast<float> (vowelAxisSpan);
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

/** One parameter. The range and default are the decimal numbers written here (0.1, not the
    float nearest it), so that the editor's knobs show them exactly; the parameters themselves
    hold them as floats. */
struct Spec
{
    const char* id;
    const char* name;
    bool isBool;
    double start;
    double end;
    double interval;
    float skew;
    double defaultValue;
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
    { "overallVol",     "Overall Vol",  false, 0.0,    1000.0,          1.0,   1.0f,             750.0 },
    { "vowelPos",       "Vowel",        false, 0.0,    vowelAxisSpan,   1.0,   1.0f,             400.0 },
    { "lfoRate",        "LFO Rate",     false, 0.1,    100.0,           0.01,  lfoRateSkew,      5.0 },
    { "lfoAmount",      "LFO Amount",   false, -100.0, 100.0,           0.1,   1.0f,             0.0 },
    { "lfoKbReset",     "LFO Kb Reset", true,  0.0,    1.0,             1.0,   1.0f,             0.0 },
    { "formantStretch", "Formant",      false, 0.25,   4.0,             0.001, 1.0f,             1.0 },
    { "glide",          "Glide Time",   false, 0.0,    5000.0,          1.0,   1.0f,             0.0 },
    { "lowCut",         "Low Cut",      false, 20.0,   20000.0,         1.0,   cutFrequencySkew, 20.0 },
    { "highCut",        "High Cut",     false, 20.0,   20000.0,         1.0,   cutFrequencySkew, 20000.0 },
    { "detune",         "Detune",       false, 0.0,    100.0,           1.0,   1.0f,             1.0 },
    { "spread",         "Spread",       false, 0.0,    100.0,           1.0,   1.0f,             0.0 },
    { "attack",         "Attack",       false, 0.0,    5000.0,          1.0,   1.0f,             200.0 },
    { "release",        "Release",      false, 0.0,    5000.0,          1.0,   1.0f,             1500.0 },
    { "air",            "Air",          false, 0.0,    1000.0,          1.0,   1.0f,             0.0 },
    { "oscVol",         "Osc Vol",      false, 0.0,    1000.0,          1.0,   1.0f,             1000.0 },
} };
// clang-format on

/** A parameter's default as the parameter holds it. */
constexpr float defaultOf (Index index)
{
    return static_cast<float> (specs[static_cast<std::size_t> (index)].defaultValue);
}
} // namespace params
