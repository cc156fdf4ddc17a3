/*
 * Draws a spectrogram image of a stereo recording's mid signal. The signal is cut into
 * Hann-windowed frames of fftSize samples, one frame every hop samples, and each frame becomes one
 * column of the image. Every column is sampled at imageHeight frequencies spaced logarithmically
 * between lowestHz and highestHz, and each value is stored in decibels. The whole image is
 * coloured only after every column is done, because the colour scale is set relative to the
 * loudest cell of the whole recording.
 */
#include "Spectrogram.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>

namespace factory
{
namespace
{
constexpr int fftOrder = 11;
// 1 << 11 gives frames of 2048 samples. With hop at 512, consecutive frames overlap by three
// quarters.
constexpr int fftSize = 1 << fftOrder;
constexpr int hop = 512;
constexpr int imageHeight = 320;
constexpr double lowestHz = 50.0;
constexpr double highestHz = 16000.0;
constexpr float rangeDb = 80.0f;

/** Black through blue, magenta and orange to pale yellow. */
juce::Colour colourFor (float level)
{
    const juce::Colour stops[] = { juce::Colour (0xff000000), juce::Colour (0xff20106a),
                                   juce::Colour (0xffa02890), juce::Colour (0xfff07030),
                                   juce::Colour (0xfffff0a0) };
    constexpr int last = static_cast<int> (std::size (stops)) - 1;
    // The stop index comes from the clamped level, with a fraction between two stops. For example,
    // level 0.6 gives position 2.4, so the colour is 40% of the way from stop 2 to stop 3. The cap
    // on index keeps level 1.0 at index 3 with fraction 1, which is exactly the last stop and
    // never reads past the array.
    const auto position = juce::jlimit (0.0f, 1.0f, level) * static_cast<float> (last);
    const auto index = std::min (static_cast<int> (position), last - 1);
    return stops[index].interpolatedWith (stops[index + 1], position - static_cast<float> (index));
}
} // namespace

juce::Image drawSpectrogram (const std::vector<float>& interleaved, double sampleRate)
{
    juce::dsp::FFT fft (fftOrder);
    juce::dsp::WindowingFunction<float> window (fftSize, juce::dsp::WindowingFunction<float>::hann);
    const auto frames = static_cast<int> (interleaved.size() / 2);
    // Each column needs a full fftSize frames from its start, so only whole frames are counted.
    // The count never drops below one column.
    const auto columns = std::max (1, (frames - fftSize) / hop);
    // For example, at 48 kHz each bin spans 48000 / 2048 ≈ 23.44 Hz.
    const auto binHz = sampleRate / fftSize;

    std::vector<float> levels (static_cast<size_t> (columns * imageHeight));
    // The buffer is twice fftSize because JUCE's frequency-only transform works in place on an
    // array of 2 * size floats.
    std::vector<float> buffer (2 * fftSize);
    float loudest = -300.0f;
    for (int column = 0; column < columns; ++column)
    {
        // The transform overwrote the previous frame, so the upper half must be zeroed again
        // before each column.
        std::fill (buffer.begin(), buffer.end(), 0.0f);
        for (int i = 0; i < fftSize; ++i)
        {
            const auto frame = static_cast<size_t> (column * hop + i) * 2;
            // The two channels of a frame are averaged into one mono sample.
            buffer[static_cast<size_t> (i)] = 0.5f * (interleaved[frame] + interleaved[frame + 1]);
        }
        window.multiplyWithWindowingTable (buffer.data(), fftSize);
        fft.performFrequencyOnlyForwardTransform (buffer.data());
        for (int row = 0; row < imageHeight; ++row)
        {
            // Row frequencies are geometric from 50 Hz at row 0 to 16 kHz at the last row.
            const auto hz = lowestHz * std::pow (highestHz / lowestHz,
                                                 static_cast<double> (row) / (imageHeight - 1));
            // The nearest bin, capped at the Nyquist bin. For example, at 48 kHz row 0 maps to 50
            // / 23.44 → bin 2 and the top row maps to 16000 / 23.44 → bin 683.
            const auto bin = std::min (fftSize / 2, static_cast<int> (std::lround (hz / binHz)));
            // The floor at 1e-9 (−180 dB) keeps log10 away from zero.
            const auto magnitude = std::max (buffer[static_cast<size_t> (bin)], 1.0e-9f);
            const auto db = 20.0f * std::log10 (magnitude);
            levels[static_cast<size_t> (column * imageHeight + row)] = db;
            loudest = std::max (loudest, db);
        }
    }

    juce::Image image (juce::Image::RGB, columns, imageHeight, false);
    for (int column = 0; column < columns; ++column)
        for (int row = 0; row < imageHeight; ++row)
        {
            const auto db = levels[static_cast<size_t> (column * imageHeight + row)];
            // Rows are flipped so that low frequencies sit at the bottom. The loudest cell maps to
            // 1 and a cell 80 dB below it maps to 0, clamped by colourFor. For example, with the
            // loudest cell at 40 dB, a cell at 0 dB gets level 0.5.
            image.setPixelAt (column, imageHeight - 1 - row,
                              colourFor ((db - (loudest - rangeDb)) / rangeDb));
        }
    return image;
}
} // namespace factory
