/*
 * Drives a host parameter from a slider inside change gestures. The constructor hooks the slider's
 * drag start and end to beginDrag and endDrag, which open and close one gesture per drag and set
 * isDragging. writeTarget, called by SliderLink for each value change, sends the value within that
 * gesture, or wraps it in a gesture of its own when no drag is under way.
 */
#include "ParameterSliderLink.h"

ParameterSliderLink::ParameterSliderLink (juce::Slider& s, juce::RangedAudioParameter& p,
                                          Conversion toParameterUnits, Conversion toSliderUnits)
    : SliderLink (s)
    , parameter (p)
    , toParameter (toParameterUnits)
    , toSlider (toSliderUnits)
{
    slider.onDragStart = [this] { beginDrag(); };
    slider.onDragEnd = [this] { endDrag(); };
}

ParameterSliderLink::~ParameterSliderLink()
{
    // A window closed in the middle of a drag still ends the host's gesture.
    if (isDragging)
        parameter.endChangeGesture();
    slider.onDragStart = nullptr;
    slider.onDragEnd = nullptr;
}

double ParameterSliderLink::sliderValueOfTarget() const
{
    // The parameter holds a normalised value; it is mapped to real units, then into slider units
    // by toSlider.
    const auto value = parameter.convertFrom0to1 (parameter.getValue());
    return toSlider (static_cast<double> (value));
}

void ParameterSliderLink::writeTarget (double sliderValue)
{
    const auto target = static_cast<float> (toParameter (sliderValue));
    const auto normalised = parameter.convertTo0to1 (target);
    // A value that normalises to the current one sends nothing and opens no gesture.
    if (normalised == parameter.getValue())
        return;

    if (isDragging)
    {
        parameter.setValueNotifyingHost (normalised);
        return;
    }
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalised);
    parameter.endChangeGesture();
}

void ParameterSliderLink::beginDrag()
{
    if (! isDragging)
    {
        isDragging = true;
        parameter.beginChangeGesture();
    }
}

void ParameterSliderLink::endDrag()
{
    if (isDragging)
    {
        isDragging = false;
        parameter.endChangeGesture();
    }
}
