#pragma once

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

/** Writes an image as a PNG file, replacing any file of that name and making its folder. */
inline void writePng (const juce::Image& image, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk()) << file.getFullPathName();
    juce::PNGImageFormat().writeImageToStream (image, out);
}
