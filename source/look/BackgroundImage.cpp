/*
 * Shrinks artwork by area averaging and draws it at the screen's pixel density. tapsFor gives, per
 * output column or row, the span of source pixels it covers and each one's share. shrunk uses
 * those taps in two passes, first across each source row into a float buffer and then down the
 * rows of that buffer. draw asks for a shrunk copy only when the screen needs fewer pixels than
 * the artwork has, and keeps it until the needed size changes.
 */
#include "BackgroundImage.h"

#include "Resources.h"

#include <cmath>
#include <vector>

namespace
{
/** For each output index along one axis: the source indices it covers and their weights. */
struct Taps
{
    int first = 0;
    std::vector<float> weights;
};

std::vector<Taps> tapsFor (int sourceLength, int length)
{
    std::vector<Taps> taps (static_cast<size_t> (length));
    // Output index i covers the source span [i * ratio, (i + 1) * ratio), and each source pixel
    // weighs by the part of it inside that span divided by the span's length. For 5 source pixels
    // shrunk to 2 (ratio 2.5), index 0 takes pixels 0, 1 and 2 at 0.4, 0.4 and 0.2, and index 1
    // takes pixels 2, 3 and 4 at 0.2, 0.4 and 0.4. The weights of a whole span add to 1.
    const auto ratio = static_cast<double> (sourceLength) / length;
    for (int i = 0; i < length; ++i)
    {
        const auto from = i * ratio;
        const auto to = (i + 1) * ratio;
        auto& t = taps[static_cast<size_t> (i)];
        t.first = static_cast<int> (std::floor (from));
        // The bound on sourceLength keeps floating-point error at the last span from reaching past
        // the source.
        for (auto s = t.first; s < sourceLength && s < to; ++s)
        {
            const auto covered = std::min (to, s + 1.0) - std::max (from, static_cast<double> (s));
            t.weights.push_back (static_cast<float> (covered / ratio));
        }
    }
    return taps;
}
} // namespace

BackgroundImage::BackgroundImage (int resource)
    : artwork (resources::image (resource))
    , pointSize (resources::pointArea (resource))
{
}

juce::Image BackgroundImage::shrunk (const juce::Image& source, int width, int height)
{
    // Returning the source unchanged covers invalid images, empty sizes and every size that is not
    // smaller, so the code below only ever shrinks.
    if (! source.isValid() || width <= 0 || height <= 0 || width > source.getWidth() ||
        height > source.getHeight() || (width == source.getWidth() && height == source.getHeight()))
        return source;

    // Every format as premultiplied ARGB (the form JUCE blends in), averaged horizontally into
    // rows of floats, then vertically into the result.
    const auto argb = source.convertedToFormat (juce::Image::ARGB);
    const auto across = tapsFor (argb.getWidth(), width);
    const auto down = tapsFor (argb.getHeight(), height);
    const juce::Image::BitmapData from (argb, juce::Image::BitmapData::readOnly);
    const auto rowLength = static_cast<size_t> (width) * 4;
    // The buffer holds one row per source row at output width, in A, R, G, B order. It starts at
    // zero because the taps add into it.
    std::vector<float> rows (static_cast<size_t> (argb.getHeight()) * rowLength);
    for (int y = 0; y < argb.getHeight(); ++y)
    {
        const auto* line = reinterpret_cast<const juce::PixelARGB*> (from.getLinePointer (y));
        auto* out = rows.data() + static_cast<size_t> (y) * rowLength;
        for (const auto& t : across)
        {
            for (size_t k = 0; k < t.weights.size(); ++k)
            {
                const auto& p = line[static_cast<size_t> (t.first) + k];
                const auto w = t.weights[k];
                out[0] += w * p.getAlpha();
                out[1] += w * p.getRed();
                out[2] += w * p.getGreen();
                out[3] += w * p.getBlue();
            }
            out += 4;
        }
    }

    juce::Image result (juce::Image::ARGB, width, height, false);
    const juce::Image::BitmapData to (result, juce::Image::BitmapData::writeOnly);
    // Rounds and clamps each weighted sum, so float error cannot wrap a channel past 255.
    const auto level = [] (float v)
    { return static_cast<juce::uint8> (juce::jlimit (0, 255, juce::roundToInt (v))); };
    std::vector<float> sum (rowLength);
    for (int y = 0; y < height; ++y)
    {
        // The sum is cleared for each output row, since the taps of neighbouring rows can share a
        // source row.
        std::fill (sum.begin(), sum.end(), 0.0f);
        const auto& t = down[static_cast<size_t> (y)];
        for (size_t k = 0; k < t.weights.size(); ++k)
        {
            const auto* row = rows.data() + (static_cast<size_t> (t.first) + k) * rowLength;
            for (size_t i = 0; i < rowLength; ++i)
                sum[i] += t.weights[k] * row[i];
        }
        auto* line = reinterpret_cast<juce::PixelARGB*> (to.getLinePointer (y));
        for (size_t x = 0; x < static_cast<size_t> (width); ++x)
            line[x].setARGB (level (sum[x * 4]), level (sum[x * 4 + 1]), level (sum[x * 4 + 2]),
                             level (sum[x * 4 + 3]));
    }
    // The result is converted back so callers get the source's own format.
    return source.getFormat() == juce::Image::ARGB ? result
                                                   : result.convertedToFormat (source.getFormat());
}

void BackgroundImage::draw (juce::Graphics& g, juce::Rectangle<float> area) const
{
    if (! artwork.isValid())
        return;

    // The artwork is compared in physical pixels, so one point size needs different copies on
    // screens of different density.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto width = juce::roundToInt (pointSize.getWidth() * scale);
    const auto height = juce::roundToInt (pointSize.getHeight() * scale);
    // If either axis would not shrink, the artwork is drawn as it is and the graphics context does
    // the scaling.
    if (width >= artwork.getWidth() || height >= artwork.getHeight())
    {
        g.drawImage (artwork, area);
        return;
    }
    // The copy is member state changed by a const method, so a paint rebuilds it only when the
    // needed size differs from the last.
    if (copy.getWidth() != width || copy.getHeight() != height)
        copy = shrunk (artwork, width, height);
    g.drawImage (copy, area);
}
