#pragma once

#include "EditorSection.h"
#include "ParameterSliderLink.h"

#include "look/ClipIndicatorLED.h"
#include "look/ResettableSlider.h"
#include "processor/Kivo_ChoirAudioProcessor.h"

/** The upper knob row around the vowel slider: the two cut filters, air and the output level,
    with the clip lamp. */
class FilterSection : public EditorSection
{
public:
    explicit FilterSection (Kivo_ChoirAudioProcessor&);

    void refreshFromProcessor() override;
    void takeDefaultsFromProcessor() override;
    void resized() override;

    ResettableSlider lowCutSlider;
    juce::Label lowCutLabel;
    ResettableSlider highCutSlider;
    juce::Label highCutLabel;
    ResettableSlider airSlider;
    juce::Label airLabel;
    ResettableSlider overallVolSlider;
    juce::Label overallVolLabel;
    ClipIndicatorLED clipLed;
    juce::Label satLabel;

private:
    ParameterSliderLink lowCutLink, highCutLink, airLink, overallVolLink;
};
