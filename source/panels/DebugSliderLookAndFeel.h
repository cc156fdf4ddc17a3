#pragma once

#include "look/PluginFontLookAndFeel.h"

/** The formant table editor's faders: a narrow slot and a cream cap. */
class DebugSliderLookAndFeel : public PluginFontLookAndFeel
{
public:
    DebugSliderLookAndFeel();
    DebugSliderLookAndFeel (juce::Image track, juce::Image cap);

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                           juce::Slider&) override;
    int getSliderThumbRadius (juce::Slider&) override;

private:
    juce::Image faderTrack, faderCap;
};
