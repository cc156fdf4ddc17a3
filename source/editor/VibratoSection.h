#pragma once

#include "EditorSection.h"
#include "ParameterSliderLink.h"

#include "look/ImageBackgroundLookAndFeel.h"
#include "look/ResettableSlider.h"
#include "processor/Kivo_ChoirAudioProcessor.h"

#include <functional>

/** The LFO's depth and rate under the heading "Vibrato", with the button of the LFO settings
    window beside the heading. */
class VibratoSection : public EditorSection
{
public:
    /** The depth knob puts +-20 % half-way between its centre and either end. */
    static constexpr double amountSkew = 0.43067655807339306;

    explicit VibratoSection (Kivo_ChoirAudioProcessor&);
    ~VibratoSection() override;

    void refreshFromProcessor() override;
    void takeDefaultsFromProcessor() override;
    void resized() override;

    /** The LFO depth knob moved. */
    std::function<void()> onAmountChanged;
    /** The settings button clicked. */
    std::function<void()> onSettingsClicked;

    juce::Label vibratoLabel;
    ResettableSlider lfoAmountSlider;
    juce::Label lfoAmountLabel;
    ResettableSlider lfoSpeedSlider;
    juce::Label lfoSpeedLabel;
    ImageBackgroundLookAndFeel lfoButtonLookAndFeel;
    juce::TextButton lfoSettingsButton;

private:
    ParameterSliderLink lfoAmountLink, lfoSpeedLink;
};
