#pragma once

#include "EditorSection.h"
#include "ParameterSliderLink.h"

#include "look/ImageBackgroundLookAndFeel.h"
#include "look/ResettableSlider.h"
#include "processor/Kivo_ChoirAudioProcessor.h"

#include <array>
#include <functional>

/** The centre column: the vertical vowel slider with its vowel letters, the buttons of the formant
    table editor and of the words window, and the horizontal formant slider with its scale. */
class VowelSection : public EditorSection
{
public:
    static constexpr int numVowelPoints = ChoirSettings::numVowelPoints;
    /** The letter of each formant-table vowel slot. */
    static constexpr std::array<const char*, numVowelPoints> vowelLetters { "O", "I", "E", "A",
                                                                            "U" };
    /** Shown for a vowel slot outside the table (only a damaged document can hold one). */
    static constexpr const char* unknownVowelLetter = "?";

    explicit VowelSection (Kivo_ChoirAudioProcessor&);
    ~VowelSection() override;

    void refreshFromProcessor() override;
    void takeDefaultsFromProcessor() override;
    void resized() override;

    /** Sets the five letters, top to bottom, from the processor's vowel order. */
    void updateVowelLetters();

    /** Vowel slider moved: the vowel position it set, truncated to whole units. */
    std::function<void (int)> onVowelMoved;
    /** "Advanced" clicked. */
    std::function<void()> onFormantEditorClicked;
    /** "Words" clicked. */
    std::function<void()> onWordsClicked;

    ResettableSlider vowelSlider;
    std::array<juce::Label, numVowelPoints> vowelLetterLabels;
    ResettableSlider formantSlider;
    std::array<juce::Label, numVowelPoints> formantScaleLabels;
    juce::Label formantLabel;
    ImageBackgroundLookAndFeel formantButtonLookAndFeel;
    juce::TextButton formantEditorButton;
    /** Opens the words window: beside "Advanced", as the sung words replace the vowel slider. */
    juce::TextButton wordsButton;

private:
    Kivo_ChoirAudioProcessor& processor;
    ParameterSliderLink vowelLink, formantLink;
};
