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
    /** How many lanes the filter loop uses: each lane computes one output of one channel with
        the same arithmetic, so every width gives the same samples. */
    enum class Lanes
    {
        automatic, // the widest this processor has
        four,      // every processor
        eight,     // x86 with AVX2
        sixteen,   // x86 with AVX-512
    };

    HalfBandDecimator (float normalisedTransitionWidth, float stopbandDb);

    /** True when this processor can run the width. */
    static bool supports (Lanes lanes) noexcept;
    /** Picks the width (tests); one this processor lacks falls back to four. */
    void setLanes (Lanes newLanes) noexcept;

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
    Lanes lanes = Lanes::four;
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

    /** Picks the filter width of every stage (tests). */
    void setLanes (HalfBandDecimator::Lanes lanes) noexcept;

private:
    std::vector<HalfBandDecimator> stages;
};
