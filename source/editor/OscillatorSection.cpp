/*
 * Sets up the oscillator level, tune, attack and release knobs and ties each one to the processor
 * through a link, so the knob shows the processor's value and writes its own changes back. Level,
 * attack and release are host parameters behind ParameterSliderLink. Tune is a plain atomic held
 * in semitones and shown in cents, through a SettingSliderLink with a store and a load function.
 * Each knob starts at its link's current target and also takes that as its default.
 * refreshFromProcessor re-shows the processor's values, and resized places everything at fixed
 * coordinates.
 */
#include "OscillatorSection.h"

#include "ControlSetup.h"
#include "EditorMetrics.h"

namespace
{
constexpr double centsPerSemitone = 100.0;
} // namespace

// Tune conversions: a knob at 50 cents stores 0.5 semitones, and a stored 0.25 shows as 25 cents.
// The links take references to sliders declared earlier in the class, so those sliders already
// exist.
OscillatorSection::OscillatorSection (Kivo_ChoirAudioProcessor& p)
    : oscVolLink (oscVolSlider, *p.oscVol)
    , attackLink (attackSlider, *p.attack)
    , releaseLink (releaseSlider, *p.release)
    , tuneLink (
          tuneSlider,
          [&p] (double cents) { p.tune.store (static_cast<float> (cents / centsPerSemitone)); },
          [&p] { return centsPerSemitone * static_cast<double> (p.tune.load()); })
{
    using namespace editor;
    using Index = params::Index;

    setUpKnob (*this, attackSlider, attackLabel,
               { "A", knobRangeOf (Index::attack), attackLink.sliderValueOfTarget(), " ms", 0 });
    setUpKnob (*this, releaseSlider, releaseLabel,
               { "R", knobRangeOf (Index::release), releaseLink.sliderValueOfTarget(), " ms", 0 });
    setUpKnob (*this, tuneSlider, tuneLabel,
               { "Tune", knobRangeOf (settings::rows::tune, centsPerSemitone),
                 tuneLink.sliderValueOfTarget(), " cents", 0 });

    // Level is set up by hand rather than through setUpKnob. Its reset value comes from the
    // parameter's range, while its default is the parameter's value now.
    const auto oscVolRange = knobRangeOf (Index::oscVol);
    setUpRotary (oscVolSlider, oscVolRange, 1.0, oscVolRange.resetValue, nullptr, 0);
    oscVolSlider.defaultValue = oscVolLink.sliderValueOfTarget();
    addAndMakeVisible (oscVolSlider);
    setUpLabel (oscVolLabel, { "Osc Vol" });
    addAndMakeVisible (oscVolLabel);

    setUpLabel (envLabel, { "Env", {}, juce::Justification::centred, colours::heading });
    addAndMakeVisible (envLabel);
    setUpLabel (oscHeadingLabel, { "OSC", {}, juce::Justification::centred, colours::heading });
}

void OscillatorSection::refreshFromProcessor()
{
    attackLink.refresh();
    releaseLink.refresh();
    oscVolLink.refresh();
    tuneLink.refresh();
}

void OscillatorSection::takeDefaultsFromProcessor()
{
    attackSlider.defaultValue = attackLink.sliderValueOfTarget();
    releaseSlider.defaultValue = releaseLink.sliderValueOfTarget();
    oscVolSlider.defaultValue = oscVolLink.sliderValueOfTarget();
    tuneSlider.defaultValue = tuneLink.sliderValueOfTarget();
}

void OscillatorSection::resized()
{
    editor::place ({
        // clang-format off
        { &oscVolLabel,     { 130,  58,  80, 18 } },
        { &tuneLabel,       {  30,  58,  80, 18 } },
        { &oscHeadingLabel, {  80,  43,  80, 18 } },
        { &oscVolSlider,    { 130,  80,  80, 92 } },
        { &tuneSlider,      {  30,  80,  80, 92 } },
        { &envLabel,        {  30, 202, 190, 18 } },
        { &attackLabel,     {  30, 225,  80, 18 } },
        { &attackSlider,    {  30, 247,  80, 92 } },
        { &releaseLabel,    { 130, 225,  80, 18 } },
        { &releaseSlider,   { 130, 247,  80, 92 } },
        // clang-format on
    });
}
