/*
 * Sets up a vertical vowel slider with letter labels beside it, a horizontal formant slider with a
 * scale and caption, and two buttons that only forward clicks to optional callbacks. The vowel
 * slider runs upside down against its parameter and writes whole positions only. The formant
 * slider works in semitones, while its parameter holds a frequency ratio. Both conversions live in
 * this file and are handed to ParameterSliderLink, which applies them on each write and read.
 * updateVowelLetters labels the rows from processor.vowelOrder each time it runs, and resized
 * places everything at fixed window coordinates.
 */
#include "VowelSection.h"

#include "ControlSetup.h"
#include "EditorMetrics.h"

#include "look/Resources.h"

#include <cmath>

namespace
{
constexpr double semitonesPerOctave = 12.0;
constexpr std::array<const char*, VowelSection::numVowelPoints> formantScale { "x0.25", "x0.5",
                                                                               "x1", "x2", "x4" };

/** The slider runs the vowel axis from its end at the top to 0 at the bottom. */
constexpr double vowelAxisLength = params::vowelAxisSpan;

double vowelPositionOfSlider (double s)
{
    // The fraction is dropped: a slider 2.7 below the axis end gives span − s = 2.7, which is
    // written as position 2.
    return std::trunc (vowelAxisLength - s);
}

double sliderOfVowelPosition (double v)
{
    return vowelAxisLength - v;
}

double ratioOfSemitones (double s)
{
    // Twelve semitones double the ratio: 12 gives 2 and -24 gives 0.25, while semitonesOfRatio
    // (0.5) gives -12. Each factor of two is therefore one even step on the scale labels.
    return std::exp2 (s / semitonesPerOctave);
}

double semitonesOfRatio (double ratio)
{
    return semitonesPerOctave * std::log2 (ratio);
}
} // namespace

VowelSection::VowelSection (Kivo_ChoirAudioProcessor& p)
    : formantButtonLookAndFeel (resources::buttonOrange)
    , processor (p)
    , vowelLink (vowelSlider, *p.vowelPos, &vowelPositionOfSlider, &sliderOfVowelPosition)
    , formantLink (formantSlider, *p.formantStretch, &ratioOfSemitones, &semitonesOfRatio)
{
    using namespace editor;
    using Index = params::Index;

    const auto vowelRange = knobRangeOf (Index::vowelPos, &sliderOfVowelPosition);
    vowelSlider.setSliderStyle (juce::Slider::LinearVertical);
    vowelSlider.setRange (vowelRange.minimum, vowelRange.maximum);
    vowelSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // The slider starts at the parameter's present position, shown without notification so nothing
    // is written during setup.
    vowelSlider.setValue (vowelLink.sliderValueOfTarget(), juce::dontSendNotification);
    vowelSlider.defaultValue = vowelLink.sliderValueOfTarget();
    vowelSlider.resetValue = vowelRange.resetValue;
    vowelLink.onWritten = [this]
    {
        // Listeners get the whole position the slider stands for, the same value the link writes.
        if (onVowelMoved)
            onVowelMoved (static_cast<int> (vowelPositionOfSlider (vowelSlider.getValue())));
    };
    addAndMakeVisible (vowelSlider);

    for (auto& letter : vowelLetterLabels)
    {
        setUpLabel (letter, { {}, boldFont (19.8f) });
        addAndMakeVisible (letter);
    }
    updateVowelLetters();

    constexpr double formantStep = 0.1;
    const auto formantRange = knobRangeOf (Index::formantStretch, &semitonesOfRatio);
    formantSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    // The slider moves in tenths of a semitone, so the ratio changes in steps of 2^(0.1/12).
    formantSlider.setRange (formantRange.minimum, formantRange.maximum, formantStep);
    formantSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    formantSlider.setValue (formantLink.sliderValueOfTarget(), juce::dontSendNotification);
    formantSlider.defaultValue = formantLink.sliderValueOfTarget();
    formantSlider.resetValue = formantRange.resetValue;
    addAndMakeVisible (formantSlider);

    for (size_t i = 0; i < formantScaleLabels.size(); ++i)
    {
        setUpLabel (formantScaleLabels[i], { formantScale[i], plainFont (9.5f),
                                             juce::Justification::centred, colours::heading });
        addAndMakeVisible (formantScaleLabels[i]);
    }
    setUpLabel (formantLabel,
                { "formant", plainFont (13.0f), juce::Justification::centred, colours::heading });
    addAndMakeVisible (formantLabel);

    formantEditorButton.setButtonText ("Advanced");
    formantEditorButton.setLookAndFeel (&formantButtonLookAndFeel);
    formantEditorButton.setColour (juce::TextButton::buttonColourId,
                                   juce::Colour (colours::orangeButton));
    formantEditorButton.onClick = [this]
    {
        if (onFormantEditorClicked)
            onFormantEditorClicked();
    };
    addAndMakeVisible (formantEditorButton);

    wordsButton.setButtonText ("Words");
    wordsButton.setLookAndFeel (&formantButtonLookAndFeel);
    wordsButton.setColour (juce::TextButton::buttonColourId, juce::Colour (colours::orangeButton));
    wordsButton.onClick = [this]
    {
        if (onWordsClicked)
            onWordsClicked();
    };
    addAndMakeVisible (wordsButton);
}

VowelSection::~VowelSection()
{
    // Both buttons share the member look-and-feel, so their pointers to it are cleared before the
    // members are destroyed.
    formantEditorButton.setLookAndFeel (nullptr);
    wordsButton.setLookAndFeel (nullptr);
}

void VowelSection::refreshFromProcessor()
{
    vowelLink.refresh();
    formantLink.refresh();
}

void VowelSection::takeDefaultsFromProcessor()
{
    vowelSlider.defaultValue = vowelLink.sliderValueOfTarget();
    formantSlider.defaultValue = formantLink.sliderValueOfTarget();
}

void VowelSection::updateVowelLetters()
{
    for (size_t i = 0; i < vowelLetterLabels.size(); ++i)
    {
        const auto slot = processor.vowelOrder[i].load();
        // A slot outside 0 to numVowelPoints - 1, such as -1, shows unknownVowelLetter instead of
        // indexing past vowelLetters.
        const auto* letter = slot >= 0 && slot < numVowelPoints
                                 ? vowelLetters[static_cast<size_t> (slot)]
                                 : unknownVowelLetter;
        vowelLetterLabels[i].setText (letter, juce::dontSendNotification);
        vowelLetterLabels[i].setJustificationType (juce::Justification::centred);
    }
}

void VowelSection::resized()
{
    constexpr int letterX = 391, letterTop = 52, letterStep = 26;
    constexpr int scaleX = 291, scaleY = 227, scaleStep = 34;

    editor::place ({
        // clang-format off
        { &vowelSlider,         { 356, 50, 34, 130 } },
        { &formantEditorButton, { 350, 21, 78,  27 } },
        // The words button has the size of "Advanced", whose face it shares, in the free
        // stretch of the title row to its right.
        { &wordsButton,         { 436, 21, 78,  27 } },
        // clang-format on
    });
    for (int i = 0; i < numVowelPoints; ++i)
        vowelLetterLabels[static_cast<size_t> (i)].setBounds (letterX, letterTop + letterStep * i,
                                                              34, letterStep);
    for (int i = 0; i < numVowelPoints; ++i)
        formantScaleLabels[static_cast<size_t> (i)].setBounds (scaleX + scaleStep * i, scaleY, 28,
                                                               11);
    // The slider overlaps its caption and scale; it takes the clicks there.
    formantSlider.toFront (false);
    editor::place ({
        // clang-format off
        { &formantSlider, { 295, 186, 156, 44 } },
        { &formantLabel,  { 295, 182, 156, 18 } },
        // clang-format on
    });
}
