#include "look/BackgroundImage.h"
#include "look/Resources.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

namespace
{
/** An opaque image whose red level is a function of the pixel, green and blue at 0. */
juce::Image redRamp (int w, int h, const std::function<int (int x, int y)>& level)
{
    juce::Image image (juce::Image::RGB, w, h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelAt (x, y, juce::Colour (static_cast<juce::uint8> (level (x, y)), 0, 0));
    return image;
}
} // namespace

TEST (BackgroundImage, ShrinkingAveragesWhatEachPixelCovers)
{
    // Thirds: each result pixel is the mean of a 3 x 3 block.
    const auto blocks = BackgroundImage::shrunk (
        redRamp (6, 3, [] (int x, int y) { return x < 3 ? 30 * y : 90 + y; }), 2, 1);
    ASSERT_EQ (blocks.getBounds(), juce::Rectangle<int> (2, 1));
    EXPECT_EQ (blocks.getFormat(), juce::Image::RGB);
    EXPECT_EQ (blocks.getPixelAt (0, 0).getRed(), 30); // (0 + 30 + 60) / 3
    EXPECT_EQ (blocks.getPixelAt (1, 0).getRed(), 91);

    // Three to two: the middle source pixel is shared, a half to each side.
    const auto shared = BackgroundImage::shrunk (
        redRamp (3, 2,
                 [] (int x, int) {
                     return std::array<int, 3> { 0, 120, 240 }[static_cast<size_t> (x)];
                 }),
        2, 1);
    EXPECT_EQ (shared.getPixelAt (0, 0).getRed(), 40);  // (0 + 120 / 2) / 1.5
    EXPECT_EQ (shared.getPixelAt (1, 0).getRed(), 200); // (120 / 2 + 240) / 1.5

    // Transparent pixels lend no colour to their neighbours.
    juce::Image withHole (juce::Image::ARGB, 2, 1, true);
    withHole.setPixelAt (0, 0, juce::Colour (0, 0, 255));
    const auto half = BackgroundImage::shrunk (withHole, 1, 1).getPixelAt (0, 0);
    EXPECT_NEAR (half.getAlpha(), 128, 1);
    EXPECT_EQ (half.getBlue(), 255);
    EXPECT_EQ (half.getRed(), 0);

    // It shrinks in one direction alone, but never enlarges.
    const auto source = redRamp (4, 4, [] (int x, int y) { return x + y; });
    EXPECT_EQ (BackgroundImage::shrunk (source, 4, 2).getBounds(), juce::Rectangle<int> (4, 2));
    EXPECT_EQ (BackgroundImage::shrunk (source, 5, 2).getBounds(), source.getBounds());
    EXPECT_EQ (BackgroundImage::shrunk (source, 8, 8).getBounds(), source.getBounds());
}

TEST (BackgroundImage, DrawnFromAPixelForPixelCopyBelowTheArtworksScale)
{
    // At 100 % the background is drawn one copy pixel to one screen pixel: each screen pixel is
    // the mean of the three by three artwork pixels under it.
    const BackgroundImage background (resources::lfoSettingsBackground);
    const auto art = resources::image (resources::lfoSettingsBackground);
    juce::Image screen (juce::Image::RGB, 325, 214, true);
    {
        juce::Graphics g (screen);
        background.draw (g, resources::pointArea (resources::lfoSettingsBackground));
    }
    // Over three rows, so that the grain, which differs from pixel to pixel, shows any other way
    // of drawing (a sample of a few artwork pixels strays from the mean by several levels).
    double error = 0.0;
    int count = 0;
    for (const int y : { 10, 100, 200 })
        for (int x = 0; x < 325; ++x)
        {
            int sum = 0;
            for (int dy = 0; dy < 3; ++dy)
                for (int dx = 0; dx < 3; ++dx)
                    sum += art.getPixelAt (x * 3 + dx, y * 3 + dy).getGreen();
            error += std::abs (screen.getPixelAt (x, y).getGreen() - sum / 9.0);
            ++count;
        }
    std::printf ("mean distance from the artwork's 3 x 3 means: %.3f levels\n", error / count);
    EXPECT_LT (error / count, 0.6);
}
