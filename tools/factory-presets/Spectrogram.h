#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace factory
{
/** A spectrogram of interleaved stereo samples (their mid signal): time across, frequency up on a
    logarithmic scale from 50 Hz to 16 kHz, level in colour over 80 dB below the loudest cell. */
juce::Image drawSpectrogram (const std::vector<float>& interleaved, double sampleRate);
} // namespace factory
