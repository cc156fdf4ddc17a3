#include "ParameterSliderLink.h"

ParameterSliderLink::ParameterSliderLink (juce::Slider& s, juce::RangedAudioParameter& p,
                                          Conversion toParameterUnits, Conversion toSliderUnits)
    : slider (s)
    , parameter (p)
    , toParameter (toParameterUnits)
    , toSlider (toSliderUnits)
{
    slider.onValueChange = [this] { write(); };
    slider.onDragStart = [this] { beginDrag(); };
    slider.onDragEnd = [this] { endDrag(); };
}

ParameterSliderLink::~ParameterSliderLink()
{
    // A window closed in the middle of a drag still ends the host's gesture.
    if (isDragging)
        parameter.endChangeGesture();
    slider.onValueChange = nullptr;
    slider.onDragStart = nullptr;
    slider.onDragEnd = nullptr;
}

void ParameterSliderLink::refresh()
{
    slider.setValue (sliderValueOfParameter(), juce::dontSendNotification);
}

double ParameterSliderLink::sliderValueOfParameter() const
{
    const auto value = parameter.convertFrom0to1 (parameter.getValue());
    return toSlider (static_cast<double> (value));
}

void ParameterSliderLink::write()
{
    const auto target = static_cast<float> (toParameter (slider.getValue()));
    const auto normalised = parameter.convertTo0to1 (target);
    if (normalised != parameter.getValue())
    {
        if (isDragging)
        {
            parameter.setValueNotifyingHost (normalised);
        }
        else
        {
            parameter.beginChangeGesture();
            parameter.setValueNotifyingHost (normalised);
            parameter.endChangeGesture();
        }
    }
    if (onWritten)
        onWritten();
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
