#include "HalfBandDecimator.h"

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
using Vec4 = float __attribute__ ((vector_size (16)));

Vec4 load (const float* p) noexcept
{
    Vec4 v;
    std::memcpy (&v, p, sizeof (v));
    return v;
}
} // namespace

void HalfBandDecimator::process (const float* inLeft, const float* inRight, float* outLeft,
                                 float* outRight, int numOutputs) noexcept
{
    const auto history = evenSpan - 1;
    auto* evenPairs = even.data();
    auto* oddPairs = odd.data();

    for (int i = 0; i < numOutputs; ++i)
    {
        evenPairs[2 * (history + i)] = inLeft[2 * i];
        evenPairs[2 * (history + i) + 1] = inRight[2 * i];
        oddPairs[2 * (oddDelay + i)] = inLeft[2 * i + 1];
        oddPairs[2 * (oddDelay + i) + 1] = inRight[2 * i + 1];
    }

    // JUCE's delay line holds the even samples at even positions: position k of N is the even
    // sample (N - 1 - k) / 2 outputs back. Each lane sums the symmetric pairs in JUCE's order and
    // then adds the centre tap, which meets an odd sample oddDelay outputs back.
    const auto* fir = coefficients.data();
    const auto centre = fir[numTaps / 2];
    const auto numPairs = static_cast<int> (olderOffsets.size());

    for (int i = 0; i < numOutputs; i += 2)
    {
        const auto* newest = evenPairs + 2 * (history + i);
        Vec4 sum = {};
        for (int j = 0; j < numPairs; ++j)
            sum += (load (newest - 2 * olderOffsets[static_cast<size_t> (j)]) +
                    load (newest - 2 * j)) *
                   fir[2 * j];
        sum += load (oddPairs + 2 * i) * centre;

        outLeft[i] = sum[0];
        outRight[i] = sum[1];
        if (i + 1 < numOutputs)
        {
            outLeft[i + 1] = sum[2];
            outRight[i + 1] = sum[3];
        }
    }

    // Keep the history for the next block.
    std::copy (evenPairs + 2 * numOutputs, evenPairs + 2 * (numOutputs + history), evenPairs);
    std::copy (oddPairs + 2 * numOutputs, oddPairs + 2 * (numOutputs + oddDelay), oddPairs);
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
