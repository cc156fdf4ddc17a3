#include "FilterSection.h"

#include "ControlSetup.h"
#include "EditorMetrics.h"

namespace
{
/** The cut knobs put this frequency at mid-travel, like their parameters. */
constexpr double cutMidPoint = 1000.0;
} // namespace

FilterSection::FilterSection (Kivo_ChoirAudioProcessor& p)
    : clipLed (p.isClipping)
    , lowCutLink (lowCutSlider, *p.lowCut)
    , highCutLink (highCutSlider, *p.highCut)
    , airLink (airSlider, *p.air)
    , overallVolLink (overallVolSlider, *p.overallVol)
{
    using namespace editor;

    setUpKnob (*this, lowCutSlider, lowCutLabel,
               { "Low Cut", 20.0, 20000.0, lowCutLink.sliderValueOfTarget(), " Hz", 0 });
    lowCutSlider.setSkewFactorFromMidPoint (cutMidPoint);
    setUpKnob (*this, highCutSlider, highCutLabel,
               { "High Cut", 20.0, 20000.0, highCutLink.sliderValueOfTarget(), " Hz", 0 });
    highCutSlider.setSkewFactorFromMidPoint (cutMidPoint);
    setUpKnob (*this, airSlider, airLabel,
               { "Air", 0.0, 1000.0, airLink.sliderValueOfTarget(), nullptr, 0 });
    setUpKnob (*this, overallVolSlider, overallVolLabel,
               { "Overall Vol", 0.0, 1000.0, overallVolLink.sliderValueOfTarget(), nullptr, 0 });

    addAndMakeVisible (clipLed);
    setUpLabel (satLabel,
                { "sat", plainFont (12.0f), juce::Justification::centred, colours::heading });
    addAndMakeVisible (satLabel);

    lowCutSlider.resetValue = 20.0;
    highCutSlider.resetValue = 20000.0;
    airSlider.resetValue = 0.0;
    overallVolSlider.resetValue = 750.0;
}

void FilterSection::refreshFromProcessor()
{
    lowCutLink.refresh();
    highCutLink.refresh();
    airLink.refresh();
    overallVolLink.refresh();
}

void FilterSection::takeDefaultsFromProcessor()
{
    lowCutSlider.defaultValue = lowCutLink.sliderValueOfTarget();
    highCutSlider.defaultValue = highCutLink.sliderValueOfTarget();
    airSlider.defaultValue = airLink.sliderValueOfTarget();
    overallVolSlider.defaultValue = overallVolLink.sliderValueOfTarget();
}

void FilterSection::resized()
{
    editor::place ({
        // clang-format off
        { &lowCutLabel,      { 250,  58, 80, 18 } },
        { &lowCutSlider,     { 250,  80, 80, 92 } },
        { &highCutLabel,     { 460,  58, 80, 18 } },
        { &highCutSlider,    { 460,  80, 80, 92 } },
        { &airLabel,         { 560,  58, 80, 18 } },
        { &airSlider,        { 560,  80, 80, 92 } },
        { &overallVolLabel,  { 660,  58, 80, 18 } },
        { &overallVolSlider, { 660,  80, 80, 92 } },
        { &satLabel,         { 210,  67, 40, 18 } },
        // clang-format on
    });
    // The lamp sits where a 20-pixel lamp at (220, 50) would, 3 pixels higher to clear its caption,
    // with room for its whole artwork (50 x 50 at half size): a 20 x 20 box cut it square.
    constexpr int lampCentreX = 230, lampCentreY = 57, lampArtworkSize = 50;
    clipLed.setBounds (juce::Rectangle<int> (lampArtworkSize, lampArtworkSize)
                           .withCentre ({ lampCentreX, lampCentreY }));
}
