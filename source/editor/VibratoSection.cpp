/*
 * Sets up the LFO depth and rate knobs, each tied to a host parameter through a
 * ParameterSliderLink, and a settings button beside the "Vibrato" heading. Depth changes written
 * by its link are passed on through onAmountChanged, and button clicks through onSettingsClicked;
 * both callbacks are optional and skipped when empty. Defaults follow the parameters' current
 * values. resized uses fixed coordinates for everything except the button, which follows the
 * heading's measured text.
 */
#include "VibratoSection.h"

#include "ControlSetup.h"
#include "EditorMetrics.h"

#include "look/Resources.h"

VibratoSection::VibratoSection (Kivo_ChoirAudioProcessor& p)
    : lfoButtonLookAndFeel (resources::buttonSettings)
    , lfoAmountLink (lfoAmountSlider, *p.lfoAmount)
    , lfoSpeedLink (lfoSpeedSlider, *p.lfoRate)
{
    using namespace editor;
    using Index = params::Index;
    // The rate knob puts the same rate at mid-travel as its parameter.
    constexpr auto speedMidPoint = static_cast<double> (params::lfoRateMidPoint);

    setUpLabel (vibratoLabel, { "Vibrato", {}, juce::Justification::centred, colours::heading });
    addAndMakeVisible (vibratoLabel);

    setUpKnob (
        *this, lfoAmountSlider, lfoAmountLabel,
        { "Amt", knobRangeOf (Index::lfoAmount), lfoAmountLink.sliderValueOfTarget(), " %", 1 });
    // With a symmetric skew, the depth knob's resolution is spread the same way on both sides of
    // its centre.
    lfoAmountSlider.setSkewFactor (amountSkew, true);
    lfoAmountLink.onWritten = [this]
    {
        if (onAmountChanged)
            onAmountChanged();
    };
    setUpKnob (
        *this, lfoSpeedSlider, lfoSpeedLabel,
        { "Speed", knobRangeOf (Index::lfoRate), lfoSpeedLink.sliderValueOfTarget(), " Hz", 1 });
    lfoSpeedSlider.setSkewFactorFromMidPoint (speedMidPoint);

    lfoSettingsButton.setLookAndFeel (&lfoButtonLookAndFeel);
    lfoSettingsButton.setColour (juce::TextButton::buttonColourId,
                                 juce::Colour (colours::orangeButton));
    lfoSettingsButton.onClick = [this]
    {
        if (onSettingsClicked)
            onSettingsClicked();
    };
    addAndMakeVisible (lfoSettingsButton);
}

VibratoSection::~VibratoSection()
{
    // Clears the button's pointer to the member look-and-feel before the members are destroyed.
    lfoSettingsButton.setLookAndFeel (nullptr);
}

void VibratoSection::refreshFromProcessor()
{
    lfoAmountLink.refresh();
    lfoSpeedLink.refresh();
}

void VibratoSection::takeDefaultsFromProcessor()
{
    lfoAmountSlider.defaultValue = lfoAmountLink.sliderValueOfTarget();
    lfoSpeedSlider.defaultValue = lfoSpeedLink.sliderValueOfTarget();
}

void VibratoSection::resized()
{
    editor::place ({
        // clang-format off
        { &vibratoLabel,   { 460, 197, 180, 18 } },
        { &lfoAmountLabel, { 460, 225,  80, 18 } },
        { &lfoAmountSlider,{ 460, 247,  80, 92 } },
        { &lfoSpeedLabel,  { 560, 225,  80, 18 } },
        { &lfoSpeedSlider, { 560, 247,  80, 92 } },
        // clang-format on
    });

    // The settings button sits just after the heading's text, whatever its measured width.
    const auto heading = vibratoLabel.getBounds();
    const auto headingWidth = editor::textWidth (vibratoLabel.getFont(), vibratoLabel.getText());
    constexpr int buttonBack = 40, buttonDrop = 21;
    // The heading's text is centred, so its right end lies (text width + label width) / 2 from the
    // label's left edge, and the button starts 40 pixels back from there. With text 60 wide, x =
    // 460 + 120 - 40 = 540 and y = 197 + 21 = 218.
    lfoSettingsButton.setBounds (heading.getX() + (headingWidth + heading.getWidth()) / 2 -
                                     buttonBack,
                                 heading.getY() + buttonDrop, 34, 32);
}
