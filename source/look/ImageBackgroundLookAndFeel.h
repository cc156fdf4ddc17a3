#pragma once

#include "PluginFontLookAndFeel.h"

/** Buttons drawn as an artwork face (at its size in points, centred) with a glow on mouse-over. */
class ImageBackgroundLookAndFeel : public PluginFontLookAndFeel
{
public:
    /** The face is the embedded image of that resource index. */
    explicit ImageBackgroundLookAndFeel (int resource);

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& background,
                               bool highlighted, bool down) override;

private:
    juce::Image backgroundImage;
    juce::Rectangle<float> backgroundSize; // in points
};
