#pragma once

// Pictures compared with stored reference images, so that an unintended change of the look
// fails. Set VOZOZ_UPDATE_REFERENCE_IMAGES=1 to store the current pictures as the new references.

#include "support/PngFile.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <cstdlib>

namespace referenceImages
{
inline bool updatingReferences()
{
    const auto* flag = std::getenv ("VOZOZ_UPDATE_REFERENCE_IMAGES");
    return flag != nullptr && juce::String (flag) == "1";
}

struct Difference
{
    double meanAbsolute = 0.0;         // per channel, 0..255
    double shareOfChangedPixels = 0.0; // any channel off by more than 24
};

inline Difference compare (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
    double sum = 0.0;
    int changed = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto ca = da.getPixelColour (x, y);
            const auto cb = db.getPixelColour (x, y);
            const int d[] = { std::abs (ca.getRed() - cb.getRed()),
                              std::abs (ca.getGreen() - cb.getGreen()),
                              std::abs (ca.getBlue() - cb.getBlue()) };
            sum += d[0] + d[1] + d[2];
            if (std::max ({ d[0], d[1], d[2] }) > 24)
                ++changed;
        }
    const auto pixels = static_cast<double> (a.getWidth()) * a.getHeight();
    return { sum / (3.0 * pixels), changed / pixels };
}

/** Writes the picture for people to look at and compares it with its stored reference (or
    stores it as the reference when asked to). */
inline void matchesReference (const juce::Image& image, const juce::File& screenshot,
                              const juce::File& reference)
{
    writePng (image, screenshot);
    if (updatingReferences())
    {
        writePng (image, reference);
        return;
    }
    const auto stored = juce::ImageFileFormat::loadFrom (reference);
    ASSERT_TRUE (stored.isValid()) << "missing reference " << reference.getFullPathName();
    ASSERT_EQ (stored.getBounds(), image.getBounds());
    const auto difference = compare (image, stored);
    std::printf ("%s: mean difference %.4f, changed pixels %.5f %%\n",
                 reference.getFileName().toRawUTF8(), difference.meanAbsolute,
                 100.0 * difference.shareOfChangedPixels);
    // Builds by GCC and by clang paint the same pixels; a lamp 20 pixels across drawn
    // differently changes 0.06 % of them.
    EXPECT_LT (difference.meanAbsolute, 0.01);
    EXPECT_LT (difference.shareOfChangedPixels, 0.00002);
}
} // namespace referenceImages
