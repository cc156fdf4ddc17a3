#include "SliderLink.h"

#include <cmath>
#include <limits>

SliderLink::SliderLink (juce::Slider& s)
    : slider (s)
    , shown (std::numeric_limits<double>::quiet_NaN())
{
    slider.onValueChange = [this] { changed(); };
}

SliderLink::~SliderLink()
{
    slider.onValueChange = nullptr;
}

void SliderLink::changed()
{
    writeTarget (slider.getValue());
    shown = slider.getValue();
    if (onWritten)
        onWritten();
}

bool SliderLink::isTextBeingEdited (const juce::Slider& slider)
{
    for (auto* child : slider.getChildren())
        if (auto* box = dynamic_cast<juce::Label*> (child); box != nullptr && box->isBeingEdited())
            return true;
    return false;
}

void SliderLink::refresh()
{
    if (! std::isnan (shown) && slider.getValue() != shown)
    {
        changed(); // the slider's own notification is still on its way
        return;
    }
    show (sliderValueOfTarget());
}

void SliderLink::show (double sliderValue)
{
    // Showing a value closes the text box without a word (juce::Label::setText): while the
    // musician types into it, the slider is theirs.
    if (isTextBeingEdited (slider))
        return;
    slider.setValue (sliderValue, juce::dontSendNotification);
    shown = slider.getValue();
}

SettingSliderLink::SettingSliderLink (juce::Slider& s, std::function<void (double)> storeValue,
                                      std::function<double()> loadValue)
    : SliderLink (s)
    , store (std::move (storeValue))
    , load (std::move (loadValue))
{
}
