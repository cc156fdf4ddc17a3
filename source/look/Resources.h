#pragma once

#include "ResourceTable.h"

#include <juce_graphics/juce_graphics.h>

/** The embedded resources by index, in the order of the resource table. */
namespace resources
{
struct Data
{
    const void* data = nullptr;
    int size = 0;
};

/** The bytes of a resource; empty for an index outside the table. */
Data get (int index);

/** The file name the resource carries in the source tree. */
const char* fileName (int index);

/** Where an image is shown at a zoom of 100 %: its size in points, as a rectangle at the origin
    (empty for an index outside the table or a resource that is not an image). */
juce::Rectangle<float> pointArea (int index);

/** A decoded image from the image cache (shared by every owner); invalid if it does not decode. */
juce::Image image (int index);

/** The embedded initial state document, as the preset library takes it. */
juce::MemoryBlock initialDocument();

/** A typeface made from one of the font resources. */
juce::Typeface::Ptr typeface (int index);
} // namespace resources
