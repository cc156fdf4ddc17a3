#pragma once

#include "EditorSection.h"
#include "ParameterSliderLink.h"

#include "look/ResettableSlider.h"
#include "processor/Kivo_ChoirAudioProcessor.h"

/** The left column: oscillator level and fine tuning, and the amplitude envelope. */
class OscillatorSection : public EditorSection
{
public:
    explicit OscillatorSection (Kivo_ChoirAudioProcessor&);

    void refreshFromProcessor() override;
    void takeDefaultsFromProcessor() override;
    void resized() override;

    juce::Label oscVolLabel;
    ResettableSlider oscVolSlider;
    ResettableSlider tuneSlider;
    juce::Label tuneLabel;
    /** "OSC": configured and placed, but not shown; the two captions say enough. */
    juce::Label oscHeadingLabel;
    juce::Label envLabel;
    ResettableSlider attackSlider;
    juce::Label attackLabel;
    ResettableSlider releaseSlider;
    juce::Label releaseLabel;

private:
    ParameterSliderLink oscVolLink, attackLink, releaseLink;
    SettingSliderLink tuneLink;
};
