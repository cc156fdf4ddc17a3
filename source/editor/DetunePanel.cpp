/*
 * A fold-out panel with two knobs for the processor's detune and spread parameters. Each knob is
 * bound through a ParameterSliderLink, which supplies its initial value and later pulls in fresh
 * values on refresh. The panel is built closed, and setOpen shows or hides the panel together with
 * its four child controls.
 */
#include "DetunePanel.h"

#include "ControlSetup.h"

DetunePanel::DetunePanel (Kivo_ChoirAudioProcessor& p)
    : detuneLink (detuneSlider, *p.detune)
    , spreadLink (spreadSlider, *p.spread)
{
    using namespace editor;
    using Index = params::Index;

    setUpKnob (
        *this, detuneSlider, detuneLabel,
        { "Detune", knobRangeOf (Index::detune), detuneLink.sliderValueOfTarget(), nullptr, 0 });
    setUpKnob (
        *this, spreadSlider, spreadLabel,
        { "Spread", knobRangeOf (Index::spread), spreadLink.sliderValueOfTarget(), nullptr, 0 });
    // Starts closed, so the knobs and their captions stay hidden until setOpen (true) is called.
    setOpen (false);
}

void DetunePanel::setOpen (bool shouldBeOpen)
{
    open = shouldBeOpen;
    // The children's visibility is set along with the panel's own, so the panel's state and its
    // children's state match.
    for (auto* c : std::initializer_list<juce::Component*> { &detuneSlider, &detuneLabel,
                                                             &spreadSlider, &spreadLabel })
        c->setVisible (open);
    setVisible (open);
}

void DetunePanel::refreshFromProcessor()
{
    detuneLink.refresh();
    spreadLink.refresh();
}

void DetunePanel::takeDefaultsFromProcessor()
{
    // Re-reads the parameters, so a later "default" restores what the processor holds now rather
    // than what it held at construction.
    detuneSlider.defaultValue = detuneLink.sliderValueOfTarget();
    spreadSlider.defaultValue = spreadLink.sliderValueOfTarget();
}

void DetunePanel::resized()
{
    // Main-area coordinates: the panel begins at 770, just right of the main area.
    editor::place ({
        // clang-format off
        { &detuneLabel,  { 786,  58, 80, 18 } },
        { &detuneSlider, { 786,  80, 80, 92 } },
        { &spreadLabel,  { 786, 225, 80, 18 } },
        { &spreadSlider, { 786, 247, 80, 92 } },
        // clang-format on
    });
}
