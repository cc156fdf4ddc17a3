#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** How a factory sound plays the renderer's demo phrase: level, clip lamp and a coarse
    spectrogram for telling sounds apart. */
namespace factory
{
inline constexpr double checkSampleRate = 48000.0;
inline constexpr int checkBlockSize = 256;

struct Measurement
{
    float peak = 0.0f;        // largest sample magnitude, both channels
    double rms = 0.0;         // over the whole phrase with its tail, both channels
    bool clipLampLit = false; // the clip lamp lit during any block
    bool finite = true;
    /** Band levels in dB per time slice, relative to the sound's own mean level, so that two
        sounds compare by colour and motion, not by loudness. */
    std::vector<float> profile;
};

/** Plays a state document on the demo phrase and measures it. The samples go to `samples`
    (left, right interleaved) when it is given. */
Measurement measure (const juce::MemoryBlock& document, std::vector<float>* samples = nullptr);

/** Distance between two profiles: the root mean square of their differences, in dB. */
double spectralDistance (const Measurement& a, const Measurement& b);

inline double toDecibels (double gain)
{
    return gain > 0.0 ? 20.0 * std::log10 (gain) : -200.0;
}
} // namespace factory
