#include "HalfBandDecimator.h"

#include "CpuFeatures.h"
#include "SimdTypes.h"

#include <algorithm>
#include <cstring>
#include <juce_dsp/juce_dsp.h>

HalfBandDecimator::HalfBandDecimator (float normalisedTransitionWidth, float stopbandDb)
{
    const auto design = juce::dsp::FilterDesign<float>::designFIRLowpassHalfBandEquirippleMethod (
        normalisedTransitionWidth, stopbandDb);
    const auto* raw = design->getRawCoefficients();
    coefficients.assign (raw, raw + design->getFilterOrder() + 1);

    numTaps = static_cast<int> (coefficients.size());
    const auto halfTaps = numTaps / 2;
    evenSpan = (numTaps + 1) / 2;
    oddDelay = halfTaps / 2 + 1;
    setLanes (Lanes::automatic);
}

void HalfBandDecimator::prepare (int maxOutputSamples)
{
    maxOutputs = std::max (1, maxOutputSamples);
    constexpr int padPairs = 1; // an odd count still reads a whole vector
    even.assign (static_cast<size_t> (2 * (evenSpan - 1 + maxOutputs + padPairs)), 0.0f);
    odd.assign (static_cast<size_t> (2 * (oddDelay + maxOutputs + padPairs)), 0.0f);

    olderOffsets.clear();
    for (int k = 0; k < numTaps / 2; k += 2)
        olderOffsets.push_back ((numTaps - 1 - k) / 2);
}

void HalfBandDecimator::reset()
{
    std::fill (even.begin(), even.end(), 0.0f);
    std::fill (odd.begin(), odd.end(), 0.0f);
}

namespace
{
template <int N>
using Floats = typename simd::Lanes<N>::Float;

template <typename V>
VOZOZ_ALWAYS_INLINE V load (const float* p) noexcept
{
    V v;
    std::memcpy (&v, p, sizeof (v));
    return v;
}

/** Moves numOutputs pairs of input samples per channel into the interleaved even and odd
    lists. */
VOZOZ_ALWAYS_INLINE void split (const float* inLeft, const float* inRight, float* evenPairs,
                                float* oddPairs, int numOutputs) noexcept
{
    int i = 0;
    // Eight inputs per channel make four even and four odd pairs.
    for (; i + 4 <= numOutputs; i += 4)
    {
        const auto l = load<Floats<8>> (inLeft + 2 * i);
        const auto r = load<Floats<8>> (inRight + 2 * i);
        const Floats<8> even = __builtin_shufflevector (l, r, 0, 8, 2, 10, 4, 12, 6, 14);
        const Floats<8> odd = __builtin_shufflevector (l, r, 1, 9, 3, 11, 5, 13, 7, 15);
        std::memcpy (evenPairs + 2 * i, &even, sizeof (even));
        std::memcpy (oddPairs + 2 * i, &odd, sizeof (odd));
    }
    for (; i < numOutputs; ++i)
    {
        evenPairs[2 * i] = inLeft[2 * i];
        evenPairs[2 * i + 1] = inRight[2 * i];
        oddPairs[2 * i] = inLeft[2 * i + 1];
        oddPairs[2 * i + 1] = inRight[2 * i + 1];
    }
}

/** Outputs [begin, end) with N / 2 outputs of both channels per vector of N lanes: each lane
    sums the symmetric pairs in JUCE's order and then adds the centre tap. Returns where it
    stopped (the outputs left over do not fill a vector). */
template <int N>
VOZOZ_ALWAYS_INLINE int filter (const float* evenPairs, const float* oddPairs, const float* fir,
                                const int* olderOffsets, int numPairs, float centre, float* outLeft,
                                float* outRight, int begin, int end) noexcept
{
    constexpr int outputs = N / 2;
    int i = begin;
    for (; i + outputs <= end; i += outputs)
    {
        const auto* newest = evenPairs + 2 * i;
        Floats<N> sum = {};
        for (int j = 0; j < numPairs; ++j)
            sum += (load<Floats<N>> (newest - 2 * olderOffsets[j]) +
                    load<Floats<N>> (newest - 2 * j)) *
                   fir[2 * j];
        sum += load<Floats<N>> (oddPairs + 2 * i) * centre;

        for (int k = 0; k < outputs; ++k)
        {
            outLeft[i + k] = sum[2 * k];
            outRight[i + k] = sum[2 * k + 1];
        }
    }
    return i;
}

/** The last outputs, one vector of four lanes at a time (the lists are padded for a whole
    vector). */
VOZOZ_ALWAYS_INLINE void filterTail (const float* evenPairs, const float* oddPairs,
                                     const float* fir, const int* olderOffsets, int numPairs,
                                     float centre, float* outLeft, float* outRight, int begin,
                                     int end) noexcept
{
    for (int i = begin; i < end; i += 2)
    {
        const auto* newest = evenPairs + 2 * i;
        Floats<4> sum = {};
        for (int j = 0; j < numPairs; ++j)
            sum += (load<Floats<4>> (newest - 2 * olderOffsets[j]) +
                    load<Floats<4>> (newest - 2 * j)) *
                   fir[2 * j];
        sum += load<Floats<4>> (oddPairs + 2 * i) * centre;

        outLeft[i] = sum[0];
        outRight[i] = sum[1];
        if (i + 1 < end)
        {
            outLeft[i + 1] = sum[2];
            outRight[i + 1] = sum[3];
        }
    }
}

/** split() and filter(), compiled for each vector width. */
template <int N>
VOZOZ_ALWAYS_INLINE void run (const float* inLeft, const float* inRight, float* evenPairs,
                              float* oddPairs, int oddDelay, const float* fir,
                              const int* olderOffsets, int numPairs, float centre, float* outLeft,
                              float* outRight, int numOutputs) noexcept
{
    // The centre tap meets the odd sample oddDelay outputs back.
    split (inLeft, inRight, evenPairs, oddPairs + 2 * oddDelay, numOutputs);
    const auto done = filter<N> (evenPairs, oddPairs, fir, olderOffsets, numPairs, centre, outLeft,
                                 outRight, 0, numOutputs);
    filterTail (evenPairs, oddPairs, fir, olderOffsets, numPairs, centre, outLeft, outRight, done,
                numOutputs);
}

void runFour (const float* inLeft, const float* inRight, float* evenPairs, float* oddPairs,
              int oddDelay, const float* fir, const int* olderOffsets, int numPairs, float centre,
              float* outLeft, float* outRight, int numOutputs) noexcept
{
    run<4> (inLeft, inRight, evenPairs, oddPairs, oddDelay, fir, olderOffsets, numPairs, centre,
            outLeft, outRight, numOutputs);
}

#if VOZOZ_X86
// Wider vectors where the processor has them; the project is compiled without fused
// multiply-adds, so every lane still rounds as the four-lane loop does.
VOZOZ_TARGET_AVX2 void runEight (const float* inLeft, const float* inRight, float* evenPairs,
                                 float* oddPairs, int oddDelay, const float* fir,
                                 const int* olderOffsets, int numPairs, float centre,
                                 float* outLeft, float* outRight, int numOutputs) noexcept
{
    run<8> (inLeft, inRight, evenPairs, oddPairs, oddDelay, fir, olderOffsets, numPairs, centre,
            outLeft, outRight, numOutputs);
}

VOZOZ_TARGET_AVX512 void runSixteen (const float* inLeft, const float* inRight, float* evenPairs,
                                     float* oddPairs, int oddDelay, const float* fir,
                                     const int* olderOffsets, int numPairs, float centre,
                                     float* outLeft, float* outRight, int numOutputs) noexcept
{
    run<16> (inLeft, inRight, evenPairs, oddPairs, oddDelay, fir, olderOffsets, numPairs, centre,
             outLeft, outRight, numOutputs);
}
#endif
} // namespace

bool HalfBandDecimator::supports (Lanes lanes) noexcept
{
    switch (lanes)
    {
        case Lanes::eight:
            return cpu::hasAvx2();
        case Lanes::sixteen:
            return cpu::hasAvx512();
        case Lanes::automatic:
        case Lanes::four:
            break;
    }
    return true;
}

void HalfBandDecimator::setLanes (Lanes newLanes) noexcept
{
    if (newLanes == Lanes::automatic)
        newLanes =
            cpu::hasAvx512() ? Lanes::sixteen : (cpu::hasAvx2() ? Lanes::eight : Lanes::four);
    lanes = supports (newLanes) ? newLanes : Lanes::four;
}

void HalfBandDecimator::process (const float* inLeft, const float* inRight, float* outLeft,
                                 float* outRight, int numOutputs) noexcept
{
    // JUCE's delay line holds the even samples at even positions: position k of N is the even
    // sample (N - 1 - k) / 2 outputs back. Each lane sums the symmetric pairs in JUCE's order and
    // then adds the centre tap, which meets an odd sample oddDelay outputs back.
    const auto history = evenSpan - 1;
    auto* evenPairs = even.data() + 2 * history;
    auto* oddPairs = odd.data();
    const auto* fir = coefficients.data();
    const auto centre = fir[numTaps / 2];
    const auto numPairs = static_cast<int> (olderOffsets.size());

    switch (lanes)
    {
#if VOZOZ_X86
        case Lanes::sixteen:
            runSixteen (inLeft, inRight, evenPairs, oddPairs, oddDelay, fir, olderOffsets.data(),
                        numPairs, centre, outLeft, outRight, numOutputs);
            break;
        case Lanes::eight:
            runEight (inLeft, inRight, evenPairs, oddPairs, oddDelay, fir, olderOffsets.data(),
                      numPairs, centre, outLeft, outRight, numOutputs);
            break;
#endif
        default:
            runFour (inLeft, inRight, evenPairs, oddPairs, oddDelay, fir, olderOffsets.data(),
                     numPairs, centre, outLeft, outRight, numOutputs);
            break;
    }

    // Keep the history for the next block.
    std::copy (even.data() + 2 * numOutputs, even.data() + 2 * (numOutputs + history), even.data());
    std::copy (odd.data() + 2 * numOutputs, odd.data() + 2 * (numOutputs + oddDelay), odd.data());
}

EightTimesDecimator::EightTimesDecimator()
    : stages { HalfBandDecimator (0.12f, -55.0f), HalfBandDecimator (0.12f, -65.0f),
               HalfBandDecimator (0.06f, -75.0f) }
{
}

void EightTimesDecimator::prepare (int maxHostSamples)
{
    // Stage outputs: 4x, 2x and the host rate.
    auto outputs = maxHostSamples * factor;
    for (auto& stage : stages)
    {
        outputs /= 2;
        stage.prepare (outputs);
        stage.reset();
    }
}

void EightTimesDecimator::process (float* left, float* right, float* outLeft, float* outRight,
                                   int numHostSamples) noexcept
{
    // Each stage halves the rate in place; the last writes the host-rate block.
    auto count = numHostSamples * factor;
    for (size_t i = 0; i + 1 < stages.size(); ++i)
    {
        count /= 2;
        stages[i].process (left, right, left, right, count);
    }
    stages.back().process (left, right, outLeft, outRight, count / 2);
}

void EightTimesDecimator::setLanes (HalfBandDecimator::Lanes lanes) noexcept
{
    for (auto& stage : stages)
        stage.setLanes (lanes);
}
