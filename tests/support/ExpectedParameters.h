/*
 * Holds the fifteen host parameters as constexpr rows: id, display name, whether the parameter is
 * a switch, plain range and step, default, and the plain value found at normalised 0.5. The table
 * can be checked against the processor's parameters at compile time or in a test.
 */
#pragma once

#include <array>

// The host parameters as a musician sees them, written out independently of the engine's table.
namespace expected
{
// One row per parameter. isBool is true only for lfoKbReset, whose row runs 0 to 1 in steps of 1.
struct Parameter
{
    const char* id;
    const char* name;
    bool isBool;
    // start and end bound the plain range, and interval is its step; lfoRate, for example, runs
    // 0.1 to 100 in steps of 0.01 and defaults to 5.
    float start, end, interval, defaultValue;
    // Where this equals the midpoint, the mapping is linear, as for formantStretch: (0.25 + 4) / 2
    // = 2.125. lowCut's 1000 lies far below its midpoint of 10010, so that range is skewed toward
    // low values.
    float midTravelValue; // value at normalised 0.5: shows the skew
};

// clang-format off
inline constexpr std::array<Parameter, 15> parameters { {
    { "overallVol",     "Overall Vol",  false, 0.0f,    1000.0f,  1.0f,   750.0f,   500.0f },
    { "vowelPos",       "Vowel",        false, 0.0f,    800.0f,   1.0f,   400.0f,   400.0f },
    { "lfoRate",        "LFO Rate",     false, 0.1f,    100.0f,   0.01f,  5.0f,     20.0f },
    { "lfoAmount",      "LFO Amount",   false, -100.0f, 100.0f,   0.1f,   0.0f,     0.0f },
    { "lfoKbReset",     "LFO Kb Reset", true,  0.0f,    1.0f,     1.0f,   0.0f,     0.5f },
    { "formantStretch", "Formant",      false, 0.25f,   4.0f,     0.001f, 1.0f,     2.125f },
    { "glide",          "Glide Time",   false, 0.0f,    5000.0f,  1.0f,   0.0f,     2500.0f },
    { "lowCut",         "Low Cut",      false, 20.0f,   20000.0f, 1.0f,   20.0f,    1000.0f },
    { "highCut",        "High Cut",     false, 20.0f,   20000.0f, 1.0f,   20000.0f, 1000.0f },
    { "detune",         "Detune",       false, 0.0f,    100.0f,   1.0f,   1.0f,     50.0f },
    { "spread",         "Spread",       false, 0.0f,    100.0f,   1.0f,   0.0f,     50.0f },
    { "attack",         "Attack",       false, 0.0f,    5000.0f,  1.0f,   200.0f,   2500.0f },
    { "release",        "Release",      false, 0.0f,    5000.0f,  1.0f,   1500.0f,  2500.0f },
    { "air",            "Air",          false, 0.0f,    1000.0f,  1.0f,   0.0f,     500.0f },
    { "oscVol",         "Osc Vol",      false, 0.0f,    1000.0f,  1.0f,   1000.0f,  500.0f },
} };
// clang-format on
} // namespace expected
