/*
 * Builds the filter section: low and high cut, air and overall volume knobs, plus a clip lamp with
 * a "sat" caption. Each knob is tied to one processor parameter through a link, which gives its
 * initial value and later refreshes it without notification. The lamp is built from the
 * processor's isClipping. resized places everything in main-area coordinates and sizes the lamp
 * from its artwork.
 */
#include "FilterSection.h"

#include "ControlSetup.h"
#include "EditorMetrics.h"
#include "look/Resources.h"

FilterSection::FilterSection (Kivo_ChoirAudioProcessor& p)
    : clipLed (p.isClipping)
    , lowCutLink (lowCutSlider, *p.lowCut)
    , highCutLink (highCutSlider, *p.highCut)
    , airLink (airSlider, *p.air)
    , overallVolLink (overallVolSlider, *p.overallVol)
{
    using namespace editor;
    using Index = params::Index;
    // The cut knobs put the same frequency at mid-travel as their parameters.
    constexpr auto cutMidPoint = static_cast<double> (params::cutFrequencyMidPoint);

    setUpKnob (
        *this, lowCutSlider, lowCutLabel,
        { "Low Cut", knobRangeOf (Index::lowCut), lowCutLink.sliderValueOfTarget(), " Hz", 0 });
    // The skew must come after setUpKnob, because setSkewFactorFromMidPoint works from the range
    // already on the slider. Called earlier, it would skew against the slider's previous range.
    lowCutSlider.setSkewFactorFromMidPoint (cutMidPoint);
    setUpKnob (
        *this, highCutSlider, highCutLabel,
        { "High Cut", knobRangeOf (Index::highCut), highCutLink.sliderValueOfTarget(), " Hz", 0 });
    highCutSlider.setSkewFactorFromMidPoint (cutMidPoint);
    // Air and Overall Vol show whole numbers with no unit suffix.
    setUpKnob (*this, airSlider, airLabel,
               { "Air", knobRangeOf (Index::air), airLink.sliderValueOfTarget(), nullptr, 0 });
    setUpKnob (*this, overallVolSlider, overallVolLabel,
               { "Overall Vol", knobRangeOf (Index::overallVol),
                 overallVolLink.sliderValueOfTarget(), nullptr, 0 });

    addAndMakeVisible (clipLed);
    // A small heading-coloured caption beside the lamp, left of the Low Cut knob.
    setUpLabel (satLabel,
                { "sat", plainFont (12.0f), juce::Justification::centred, colours::heading });
    addAndMakeVisible (satLabel);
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
    // Re-reads all four links, so double-click "default" returns each knob to the processor's
    // current value.
    lowCutSlider.defaultValue = lowCutLink.sliderValueOfTarget();
    highCutSlider.defaultValue = highCutLink.sliderValueOfTarget();
    airSlider.defaultValue = airLink.sliderValueOfTarget();
    overallVolSlider.defaultValue = overallVolLink.sliderValueOfTarget();
}

void FilterSection::resized()
{
    // Each knob column pairs an 18-pixel caption at y 58 with a 92-pixel knob at y 80, all 80
    // wide.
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
    // The lamp is centred at (230, 57), clear of its caption, in a box as large as its artwork
    // (50 points square) so that none of the artwork is cut off.
    constexpr int lampCentreX = 230, lampCentreY = 57;
    // The box is the ledOn artwork's area rounded to whole pixels, then moved so its centre lands
    // on the lamp point. A fixed smaller size could crop the artwork.
    clipLed.setBounds (resources::pointArea (resources::ledOn)
                           .toNearestInt()
                           .withCentre ({ lampCentreX, lampCentreY }));
}
