#pragma once

#include "SliderLink.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** A slider on a host parameter. Its changes go to the host inside change gestures: one gesture
    from the start to the end of a drag, and one of its own around any other change (text entry,
    menu, wheel), so that hosts record automation properly. */
class ParameterSliderLink : public SliderLink
{
public:
    using Conversion = double (*) (double);

    static double same (double value) noexcept { return value; }

    ParameterSliderLink (juce::Slider& slider, juce::RangedAudioParameter& parameter,
                         Conversion toParameter = &same, Conversion toSlider = &same);
    ~ParameterSliderLink() override;

    double sliderValueOfTarget() const override;

    juce::RangedAudioParameter& getParameter() const noexcept { return parameter; }

private:
    void writeTarget (double sliderValue) override;
    void beginDrag();
    void endDrag();

    juce::RangedAudioParameter& parameter;
    Conversion toParameter;
    Conversion toSlider;
    bool isDragging = false;
};
