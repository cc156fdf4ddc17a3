#pragma once

#include <juce_graphics/juce_graphics.h>

/** The embedded resources by index, in the order of the resource table. */
namespace resources
{
enum Index
{
    buttonOrange = 0,
    buttonSettings = 1,
    panelArrowShadow = 2,
    panelArrow = 3,
    sliderTrackHorizontal = 4,
    sliderTrackVertical = 5,
    buttonGrey = 6,
    knob = 7,
    ledOff = 8,
    formantEditorBackground = 9,
    faderTrack = 10,
    faderCap = 11,
    lfoSettingsBackground = 12,
    lfoSliderTrack = 13,
    lfoSliderThumb = 14,
    ledOn = 15,
    panelLeftBackground = 16,
    panelMainBackground = 17,
    panelRightBackground = 18,
    sliderThumb = 19,
    defaultState = 20,
    josefinSansBold = 21,
    josefinSansRegular = 22,
    count = 23
};

struct Data
{
    const void* data = nullptr;
    int size = 0;
};

/** The bytes of a resource; empty for an index outside 0 to 22. */
Data get (int index);

/** The file name the resource carries in the source tree. */
const char* fileName (int index);

/** A decoded image from the image cache (shared by every owner); invalid if it does not decode. */
juce::Image image (int index);

/** The embedded initial state document, as the preset library takes it. */
juce::MemoryBlock initialDocument();

/** A typeface made from one of the font resources. */
juce::Typeface::Ptr typeface (int index);
} // namespace resources
