#pragma once

#include <vector>

/** Halves the sample rate of a stereo signal with one of JUCE's half-band equiripple FIR designs.

    It computes exactly what the down-sampling half of an equiripple stage of
    juce::dsp::Oversampling computes (same coefficients, same order of operations), but keeps its
    history in linear buffers instead of shifting the whole delay line for every output sample,
    and it needs no up-sampling pass in front of it. */
class HalfBandDecimator
{
public:
    HalfBandDecimator (float normalisedTransitionWidth, float stopbandDb);

    /** Sizes the history for blocks of up to this many output samples. */
    void prepare (int maxOutputSamples);
    void reset();

    /** Reads 2 x numOutputs samples per channel and writes numOutputs; in and out may alias. */
    void process (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                  int numOutputs) noexcept;

    int getNumTaps() const noexcept { return static_cast<int> (coefficients.size()); }

private:
    // Left and right interleaved, so that one four-lane vector holds two outputs of both
    // channels and every lane adds its taps in the same order as the scalar filter.
    std::vector<float> even; // [evenSpan - 1 pairs of history | this block's even pairs | padding]
    std::vector<float> odd;  // [oddDelay pairs of history | this block's odd pairs | padding]
    std::vector<int> olderOffsets; // per tap pair: how many outputs back the older sample lies

    std::vector<float> coefficients;
    int numTaps = 0;  // N, odd
    int evenSpan = 0; // even input samples one output reaches back over
    int oddDelay = 0; // outputs by which the centre tap's odd sample is delayed
    int maxOutputs = 0;
};

/** The renderer's way down from eight times the host rate: the decimating halves of its three
    equiripple stages (transition width and stopband per stage, 8x side first). */
class EightTimesDecimator
{
public:
    static constexpr int factor = 8;

    EightTimesDecimator();

    /** Sizes every stage for host blocks of up to this many samples, and clears them. */
    void prepare (int maxHostSamples);

    /** Reads factor x numHostSamples samples per channel (overwriting them as it goes) and writes
        numHostSamples to the outputs. */
    void process (float* left, float* right, float* outLeft, float* outRight,
                  int numHostSamples) noexcept;

private:
    std::vector<HalfBandDecimator> stages;
};
