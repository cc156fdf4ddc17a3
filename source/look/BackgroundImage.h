#pragma once

#include <juce_graphics/juce_graphics.h>

/** A window's background artwork, drawn at its size in points. Where the screen shows fewer
    pixels per point than the artwork has, it is drawn from a copy shrunk once for that scale by
    averaging every artwork pixel a screen pixel covers: sharper than sampling a few of them on
    every paint, and far cheaper to draw. */
class BackgroundImage
{
public:
    explicit BackgroundImage (int resource);

    bool isValid() const { return artwork.isValid(); }

    /** Draws the background into `area` (in the context's coordinates, in points). */
    void draw (juce::Graphics&, juce::Rectangle<float> area) const;

    /** The image averaged down to a size: each pixel the mean of the source area it covers
        (partly covered source pixels weigh by the part). Never enlarges: a size larger in either
        direction gives the source itself. */
    static juce::Image shrunk (const juce::Image& source, int width, int height);

private:
    juce::Image artwork;
    juce::Rectangle<float> pointSize;
    mutable juce::Image copy; // for the last scale drawn below the artwork's own
};
