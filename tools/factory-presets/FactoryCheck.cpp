/*
 * Plays a state document through a newly built processor and reduces the output to a Measurement.
 * measure loads the document into the processor's sound state, then feeds the renderer's demo
 * phrase as MIDI, block by block at the check rate. While it does so it collects the peak, the
 * RMS, finiteness, the clip lamp and the interleaved stereo samples. makeProfile turns those
 * samples into third-octave band levels per half-second slice. spectralDistance compares two such
 * grids cell by cell, so they line up only when both come from the same phrase and rate.
 */
#include "FactoryCheck.h"

#include "RenderJob.h"
#include "processor/Kivo_ChoirAudioProcessor.h"
#include "state/StateDocument.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>

namespace factory
{
namespace
{
constexpr int fftOrder = 12;
// A 4096-point transform: at 48 kHz each bin is 48000 / 4096 ≈ 11.7 Hz wide.
constexpr int fftSize = 1 << fftOrder;
/** The profile's time slices and its bands: third octaves from 63 Hz to 16 kHz. */
constexpr double sliceSeconds = 0.5;
constexpr double lowestBandHz = 63.0;
// The top band is centred at 63 · 2^(24/3) = 63 · 256 ≈ 16.1 kHz.
constexpr int numBands = 25;
constexpr double tailSeconds = 3.0;
/** A band this far below the loudest is counted at that floor: silence compares as silence. */
constexpr float floorDb = -80.0f;

std::vector<float> makeProfile (const std::vector<float>& interleaved)
{
    juce::dsp::FFT fft (fftOrder);
    juce::dsp::WindowingFunction<float> window (fftSize, juce::dsp::WindowingFunction<float>::hann);
    const auto frames = static_cast<int> (interleaved.size() / 2);
    // 24000 frames per slice, but only the first 4096 (about 85 ms) of each slice are analysed.
    const auto sliceLength = static_cast<int> (sliceSeconds * checkSampleRate);
    const auto binHz = checkSampleRate / fftSize;

    std::vector<float> profile;
    // Twice the FFT size, because JUCE's frequency-only transform works in place on a buffer of 2
    // · size.
    std::vector<float> buffer (2 * fftSize);
    // Stops once fewer than 4096 frames remain, so output shorter than one window gives an empty
    // profile.
    for (int start = 0; start + fftSize <= frames; start += sliceLength)
    {
        // Zeroing is needed because the previous transform left data in the upper half.
        std::fill (buffer.begin(), buffer.end(), 0.0f);
        for (int i = 0; i < fftSize; ++i)
        {
            const auto frame = static_cast<size_t> (start + i) * 2;
            buffer[static_cast<size_t> (i)] = 0.5f * (interleaved[frame] + interleaved[frame + 1]);
        }
        window.multiplyWithWindowingTable (buffer.data(), fftSize);
        fft.performFrequencyOnlyForwardTransform (buffer.data());

        for (int band = 0; band < numBands; ++band)
        {
            // Band 0 spans about 56.1 to 70.7 Hz, which gives bins 4 to 6. Both ends are
            // inclusive, so neighbouring bands share their edge bins.
            const auto low = lowestBandHz * std::pow (2.0, (band - 0.5) / 3.0);
            const auto high = lowestBandHz * std::pow (2.0, (band + 0.5) / 3.0);
            // The tiny base keeps log10 finite for an empty band, at -120 dB.
            double energy = 1.0e-12;
            for (auto bin = static_cast<int> (low / binHz); bin <= static_cast<int> (high / binHz);
                 ++bin)
            {
                const auto magnitude = static_cast<double> (buffer[static_cast<size_t> (bin)]);
                energy += magnitude * magnitude;
            }
            // Cells are slice-major: slice s, band b sits at index s · 25 + b.
            profile.push_back (static_cast<float> (10.0 * std::log10 (energy)));
        }
    }

    // Relative to the sound's loudest cell, with a floor.
    const auto loudest =
        profile.empty() ? 0.0f : *std::max_element (profile.begin(), profile.end());
    // The loudest cell becomes 0 dB, so a quieter copy of the same sound gives the same profile.
    for (auto& cell : profile)
        cell = std::max (cell - loudest, floorDb);
    return profile;
}
} // namespace

Measurement measure (const juce::MemoryBlock& document, std::vector<float>* samples)
{
    Kivo_ChoirAudioProcessor processor;
    const auto sound = processor.getSoundState();
    state::load (sound, document.getData(), static_cast<int> (document.getSize()));

    const auto events = render::demoPhrase();
    // events.back() requires the phrase to hold at least one event.
    const auto totalFrames =
        static_cast<juce::int64> ((events.back().seconds + tailSeconds) * checkSampleRate);

    processor.prepareToPlay (checkSampleRate, checkBlockSize);
    juce::AudioBuffer<float> buffer (2, checkBlockSize);
    juce::MidiBuffer midi;
    Measurement result;
    std::vector<float> interleaved;
    interleaved.reserve (static_cast<size_t> (totalFrames) * 2);
    double sumOfSquares = 0.0;
    size_t next = 0;

    for (juce::int64 position = 0; position < totalFrames; position += checkBlockSize)
    {
        const auto numSamples =
            static_cast<int> (std::min<juce::int64> (checkBlockSize, totalFrames - position));
        midi.clear();
        // Each event is placed at its sample offset within this block; an event that falls before
        // the block is clamped to offset 0. The loop breaks at the first event past the block, so
        // events must be in time order.
        while (next < events.size())
        {
            const auto at =
                static_cast<juce::int64> (std::llround (events[next].seconds * checkSampleRate));
            if (at >= position + numSamples)
                break;
            midi.addEvent (events[next].message,
                           static_cast<int> (std::max<juce::int64> (0, at - position)));
            ++next;
        }
        // The final block may be shorter; avoiding reallocation keeps the buffer's storage.
        buffer.setSize (2, numSamples, false, false, true);
        processor.processBlock (buffer, midi);
        // Read after every block and ORed, so a lamp lit for one block still counts.
        result.clipLampLit = result.clipLampLit || sound.flags.isClipping.load();

        for (int i = 0; i < numSamples; ++i)
            for (int ch = 0; ch < 2; ++ch)
            {
                const auto x = buffer.getSample (ch, i);
                result.finite = result.finite && std::isfinite (x);
                result.peak = std::max (result.peak, std::abs (x));
                sumOfSquares += static_cast<double> (x) * static_cast<double> (x);
                interleaved.push_back (x);
            }
    }

    // The mean runs over both channels, 2 · totalFrames values.
    result.rms = std::sqrt (sumOfSquares / static_cast<double> (interleaved.size()));
    result.profile = makeProfile (interleaved);
    if (samples != nullptr)
        *samples = std::move (interleaved);
    return result;
}

double spectralDistance (const Measurement& a, const Measurement& b)
{
    // Only the common length is compared; an empty profile gives distance 0.
    const auto cells = std::min (a.profile.size(), b.profile.size());
    if (cells == 0)
        return 0.0;
    double sum = 0.0;
    for (size_t i = 0; i < cells; ++i)
    {
        const auto d = static_cast<double> (a.profile[i]) - static_cast<double> (b.profile[i]);
        sum += d * d;
    }
    return std::sqrt (sum / static_cast<double> (cells));
}
} // namespace factory
