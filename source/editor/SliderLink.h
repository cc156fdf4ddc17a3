#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Ties a slider to what it sets in the processor, in both directions.

    A change of the slider is written at once. `refresh` shows the processor's value without
    notification, so nothing is written back, except when the slider holds a change it has not
    reported yet (the "default" and "reset" menu items notify asynchronously): that change is
    written first, so a refresh falling between the two never undoes it. */
class SliderLink
{
public:
    explicit SliderLink (juce::Slider&);
    virtual ~SliderLink();

    /** Shows the processor's value on the slider, without notification. */
    void refresh();
    /** Whether the slider's text box is open for typing. */
    static bool isTextBeingEdited (const juce::Slider&);
    /** Shows a value on the slider, without notification; nothing while its text box is being
        edited. */
    void show (double sliderValue);

    /** The slider value that stands for the processor's current value. */
    virtual double sliderValueOfTarget() const = 0;

    /** Called after each change of the slider has been written. */
    std::function<void()> onWritten;

protected:
    /** Writes a slider value into the processor. */
    virtual void writeTarget (double sliderValue) = 0;

    juce::Slider& slider;

private:
    void changed();

    /** What the slider showed after the last refresh or write; NaN before the first. */
    double shown;
};

/** A slider on a plain processor setting, through two conversions. */
class SettingSliderLink : public SliderLink
{
public:
    SettingSliderLink (juce::Slider&, std::function<void (double)> store,
                       std::function<double()> load);

    double sliderValueOfTarget() const override { return load(); }

private:
    void writeTarget (double sliderValue) override { store (sliderValue); }

    std::function<void (double)> store;
    std::function<double()> load;
};
