#include "HalfBandDecimator.h"

#include <algorithm>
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
    for (auto* channel : { &left, &right })
    {
        channel->even.assign (static_cast<size_t> (evenSpan - 1 + maxOutputs), 0.0f);
        channel->odd.assign (static_cast<size_t> (oddDelay + maxOutputs), 0.0f);
    }
}

void HalfBandDecimator::reset()
{
    for (auto* channel : { &left, &right })
    {
        std::fill (channel->even.begin(), channel->even.end(), 0.0f);
        std::fill (channel->odd.begin(), channel->odd.end(), 0.0f);
    }
}

void HalfBandDecimator::process (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                                 int numOutputs) noexcept
{
    processChannel (left, inLeft, outLeft, numOutputs);
    processChannel (right, inRight, outRight, numOutputs);
}

void HalfBandDecimator::processChannel (Channel& channel, const float* in, float* out, int numOutputs) noexcept
{
    const auto history = evenSpan - 1;
    auto* even = channel.even.data();
    auto* odd = channel.odd.data();

    for (int i = 0; i < numOutputs; ++i)
    {
        even[history + i] = in[2 * i];
        odd[oddDelay + i] = in[2 * i + 1];
    }

    // JUCE's delay line holds the even samples at even positions: position k of N is the even
    // sample (N - 1 - k) / 2 outputs back. Sum the symmetric pairs in JUCE's order, then the
    // centre tap, which meets an odd sample oddDelay outputs back.
    const auto* fir = coefficients.data();
    const auto halfTaps = numTaps / 2;
    const auto centre = fir[halfTaps];

    for (int i = 0; i < numOutputs; ++i)
    {
        const auto* newest = even + history + i; // even sample of this output
        float sum = 0.0f;
        for (int k = 0; k < halfTaps; k += 2)
            sum += (newest[-(numTaps - 1 - k) / 2] + newest[-(k / 2)]) * fir[k];
        sum += odd[i] * centre;
        out[i] = sum;
    }

    // Keep the history for the next block.
    std::copy (even + numOutputs, even + numOutputs + history, even);
    std::copy (odd + numOutputs, odd + numOutputs + oddDelay, odd);
}
