#pragma once

#include "look/PluginFontLookAndFeel.h"

/** The LFO settings window's look: its own narrow slider artwork and a smaller knob. */
class LfoLookAndFeel : public PluginFontLookAndFeel
{
public:
    struct LfoImages
    {
        juce::Image knob, track, thumb;
        static LfoImages fromResources();
    };

    LfoLookAndFeel();
    explicit LfoLookAndFeel (LfoImages images, PluginFontLookAndFeel::Images baseImages =
                                                   PluginFontLookAndFeel::Images::fromResources());

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                           juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float startAngle, float endAngle, juce::Slider&) override;
    int getSliderThumbRadius (juce::Slider&) override;

    static constexpr float knobScale = 0.375f;
    static constexpr float trackScale = 0.5f * 0.95f;

private:
    juce::Image lfoKnob, lfoTrack, lfoTurnedThumb, lfoDisabledKnob, lfoDisabledTrack,
        lfoDisabledTurnedThumb;
};
