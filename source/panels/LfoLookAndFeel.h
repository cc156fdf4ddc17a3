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

    /** The knob's and the track's shares of their artwork's size in points. */
    static constexpr float knobShare = 0.75f;
    static constexpr float trackShare = 0.95f;

private:
    juce::Image lfoKnob, lfoTrack, lfoTurnedThumb, lfoDisabledKnob, lfoDisabledTrack,
        lfoDisabledTurnedThumb;
    juce::Rectangle<float> lfoKnobSize, lfoTrackSize, lfoTurnedThumbSize; // in points
};
