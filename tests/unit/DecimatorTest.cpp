/*
 * Checks the decimating half of the 8x oversampler against JUCE's own dsp::Oversampling, and
 * measures the response of one half-band stage. matchJuce builds a JUCE reference from the three
 * designs in stages. It writes random 8x-rate material into the buffer JUCE's up-sampling leaves,
 * then requires EightTimesDecimator to give exactly JUCE's down-sampled samples over 20
 * consecutive blocks. The first test runs that for each listed lane width that supports accepts,
 * at block sizes 61 and 64. The second test drives a single HalfBandDecimator with sines and reads
 * the output amplitude from its RMS.
 */
#include "engine/HalfBandDecimator.h"

#include <gtest/gtest.h>
#include <iostream>
#include <juce_dsp/juce_dsp.h>

namespace
{
using Oversampling = juce::dsp::Oversampling<float>;

// The four arguments addOversamplingStage takes after the filter type: transition width and
// stop-band attenuation in dB for the up filter, then the same for the down filter.
struct StageDesign
{
    float upWidth, upDb, downWidth, downDb;
};

// The renderer's three stages, first (host side) to last (8x side).
constexpr StageDesign stages[] = { { 0.05f, -90.0f, 0.06f, -75.0f },
                                   { 0.1f, -80.0f, 0.12f, -65.0f },
                                   { 0.1f, -70.0f, 0.12f, -55.0f } };

void matchJuce (HalfBandDecimator::Lanes lanes, int hostBlock);

// Uniform values in [-2, 2), so the input also goes past full scale.
void fillRandom (juce::AudioBuffer<float>& buffer, juce::Random& random)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (ch, i, random.nextFloat() * 4.0f - 2.0f);
}
} // namespace

TEST (HalfBandDecimator, MatchesJuceOversamplingOnTheWayDownSampleForSample)
{
    using Lanes = HalfBandDecimator::Lanes;
    for (const auto lanes : { Lanes::four, Lanes::eight, Lanes::sixteen })
    {
        // A width that supports rejects is reported and skipped, so the test still passes on a
        // machine that lacks it.
        if (! HalfBandDecimator::supports (lanes))
        {
            std::cout << "note: width " << static_cast<int> (lanes)
                      << " is not checked, this processor cannot run it\n";
            continue;
        }
        SCOPED_TRACE (static_cast<int> (lanes));
        // Odd sizes and several blocks exercise the history handling and the narrower tail.
        for (const int hostBlock : { 61, 64 })
        {
            SCOPED_TRACE (hostBlock);
            matchJuce (lanes, hostBlock);
        }
    }
}

namespace
{
void matchJuce (HalfBandDecimator::Lanes lanes, int hostBlock)
{
    // Two channels and no stages yet; the three 2x stages added below make the 8x factor that
    // hostBlock * 8 assumes.
    Oversampling reference (2);
    for (const auto& s : stages)
        reference.addOversamplingStage (Oversampling::filterHalfBandFIREquiripple, s.upWidth,
                                        s.upDb, s.downWidth, s.downDb);
    reference.initProcessing (hostBlock);

    EightTimesDecimator ours;
    ours.setLanes (lanes);
    ours.prepare (hostBlock);

    juce::Random random (7);
    juce::AudioBuffer<float> host (2, hostBlock), oversampled (2, hostBlock * 8),
        expected (2, hostBlock);

    for (int block = 0; block < 20; ++block)
    {
        // Whatever JUCE's up-sampling leaves is overwritten: only the way down is compared.
        host.clear();
        juce::dsp::AudioBlock<float> hostView (host);
        // processSamplesDown reads from the buffer this returns, so the random signal copied into
        // it is exactly what ours also receives.
        auto upView = reference.processSamplesUp (hostView);
        fillRandom (oversampled, random);
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::copy (upView.getChannelPointer (static_cast<size_t> (ch)),
                                               oversampled.getReadPointer (ch), hostBlock * 8);

        juce::dsp::AudioBlock<float> expectedView (expected);
        reference.processSamplesDown (expectedView);

        juce::AudioBuffer<float> result (2, hostBlock);
        ours.process (oversampled.getWritePointer (0), oversampled.getWritePointer (1),
                      result.getWritePointer (0), result.getWritePointer (1), hostBlock);

        // Exact equality rather than a tolerance; ASSERT stops at the first mismatch instead of
        // reporting every later sample.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < hostBlock; ++i)
                ASSERT_EQ (result.getSample (ch, i), expected.getSample (ch, i))
                    << "block " << block << " ch " << ch << " i " << i;
    }
}
} // namespace

TEST (HalfBandDecimator, PassesTheBandAndRejectsWhatWouldAlias)
{
    HalfBandDecimator decimator (0.06f, -75.0f);
    decimator.prepare (4096);
    // Each call resets the filter, feeds 8192 samples of a unit sine to both channels, and
    // measures only the last 2048 outputs, past the start-up transient. A sine at 0.4 of the input
    // rate is 0.8 of the output rate and would fold to 0.2, so it must be stopped.
    const auto amplitudeAfter = [&decimator] (float normalisedFrequency)
    {
        decimator.reset();
        std::vector<float> in (8192), out (4096);
        for (size_t i = 0; i < in.size(); ++i)
            in[i] = std::sin (6.2831853f * normalisedFrequency * static_cast<float> (i));
        auto copy = in;
        std::vector<float> outRight (4096);
        decimator.process (in.data(), copy.data(), out.data(), outRight.data(), 4096);
        double sumOfSquares = 0.0;
        for (size_t i = 2048; i < out.size(); ++i)
            sumOfSquares += static_cast<double> (out[i]) * static_cast<double> (out[i]);
        return static_cast<float> (
            std::sqrt (2.0 * sumOfSquares / 2048.0)); // sine amplitude from RMS
    };
    EXPECT_NEAR (amplitudeAfter (0.1f), 1.0f, 0.01f); // well inside the pass band
    EXPECT_LT (amplitudeAfter (0.4f), 0.001f);        // folds below the new Nyquist: gone
}
