#pragma once

#include "PluginFontLookAndFeel.h"

/** Buttons drawn as an artwork face (at half its pixel size, centred) with a glow on mouse-over. */
class ImageBackgroundLookAndFeel : public PluginFontLookAndFeel
{
public:
    explicit ImageBackgroundLookAndFeel (juce::Image background);

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& background,
                               bool highlighted, bool down) override;

private:
    juce::Image backgroundImage;
};
