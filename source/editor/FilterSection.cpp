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
               { "Low Cut", 20.0, 20000.0, lowCutLink.sliderValueOfParameter(), " Hz", 0 });
    lowCutSlider.setSkewFactorFromMidPoint (cutMidPoint);
    setUpKnob (*this, highCutSlider, highCutLabel,
               { "High Cut", 20.0, 20000.0, highCutLink.sliderValueOfParameter(), " Hz", 0 });
    highCutSlider.setSkewFactorFromMidPoint (cutMidPoint);
    setUpKnob (*this, airSlider, airLabel,
               { "Air", 0.0, 1000.0, airLink.sliderValueOfParameter(), nullptr, 0 });
    setUpKnob (*this, overallVolSlider, overallVolLabel,
               { "Overall Vol", 0.0, 1000.0, overallVolLink.sliderValueOfParameter(), nullptr, 0 });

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
    lowCutSlider.defaultValue = lowCutLink.sliderValueOfParameter();
    highCutSlider.defaultValue = highCutLink.sliderValueOfParameter();
    airSlider.defaultValue = airLink.sliderValueOfParameter();
    overallVolSlider.defaultValue = overallVolLink.sliderValueOfParameter();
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
        { &clipLed,          { 220,  50, 20, 20 } },
        { &satLabel,         { 210,  67, 40, 18 } },
        // clang-format on
    });
}
