#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

/** Ties a slider to a host parameter, in both directions.

    Moving the slider converts its value to the parameter's units and sets the parameter through
    the host, inside a change gesture: one gesture from the start to the end of a drag, and a
    gesture of its own around any other change (text entry, menu, wheel), so that hosts record
    automation properly. The other direction, `refresh`, shows the parameter's value on the
    slider without notification, so nothing is written back. */
class ParameterSliderLink
{
public:
    using Conversion = double (*) (double);

    static double same (double value) noexcept { return value; }

    ParameterSliderLink (juce::Slider& slider, juce::RangedAudioParameter& parameter,
                         Conversion toParameter = &same, Conversion toSlider = &same);
    ~ParameterSliderLink();

    /** Shows the parameter's current value on the slider, without notification. */
    void refresh();

    /** The slider value that stands for the parameter's current value. */
    double sliderValueOfParameter() const;

    juce::RangedAudioParameter& getParameter() const noexcept { return parameter; }

    /** Called after each change of the slider has been written. */
    std::function<void()> onWritten;

private:
    void write();
    void beginDrag();
    void endDrag();

    juce::Slider& slider;
    juce::RangedAudioParameter& parameter;
    Conversion toParameter;
    Conversion toSlider;
    bool isDragging = false;
};
