/*
 * Connects the glide knob, its legato switch and the voice mode box to the processor. The knob
 * goes through a parameter link, while the legato flag and the mode box read and write the
 * processor's atomics directly. The knob is enabled only while a mode other than Poly is selected.
 * refreshFromProcessor pulls every value back without notification.
 */
#include "GlideSection.h"

#include "ControlSetup.h"

GlideSection::GlideSection (Kivo_ChoirAudioProcessor& p)
    : processor (p)
    , glideLink (glideSlider, *p.glide)
{
    using namespace editor;

    const auto glideRange = knobRangeOf (params::Index::glide);
    setUpKnob (*this, glideSlider, glideLabel,
               { "Glide", glideRange, glideLink.sliderValueOfTarget(), " ms", 0 });
    // The glide menu keeps its own default and reset values.
    glideSlider.defaultValue = glideLink.sliderValueOfTarget();
    glideSlider.resetValue = glideRange.resetValue;
    // Legato is not a linked parameter: the flag is copied in here and on every refresh, and each
    // toggle stores it straight back.
    glideSlider.legato = processor.isGlideLegato.load();
    glideSlider.onLegatoToggled = [this] (bool legato) { processor.isGlideLegato.store (legato); };

    voiceModeBox.addItem ("Poly", ChoirSettings::polyMode);
    voiceModeBox.addItem ("Mono", ChoirSettings::monoMode);
    // Each unison item carries its voice count as its id, from 2 up to one below polyMode, so
    // voiceModeChanged can store the selected id as the voice count.
    for (int voices = 2; voices < ChoirSettings::polyMode; ++voices)
        voiceModeBox.addItem ("Uni " + juce::String (voices), voices);
    voiceModeBox.setSelectedId (processor.unisonVoicesNum.load(), juce::dontSendNotification);
    voiceModeBox.onChange = [this] { voiceModeChanged(); };
    addAndMakeVisible (voiceModeBox);

    showMonoSelected (processor.isMonoMode.load() == 1);
}

void GlideSection::voiceModeChanged()
{
    const auto id = voiceModeBox.getSelectedId();
    // An id of 0 means no item is selected, and nothing is stored then.
    if (id == 0)
        return;
    processor.unisonVoicesNum.store (id);
    // Mono and every Uni item count as mono here, so each of them enables the glide knob.
    const auto isMono = id != ChoirSettings::polyMode;
    // Entering a mono mode (even from another one) silences what sounds and forgets held notes.
    if (isMono)
        processor.releaseAllPending.store (true);
    showMonoSelected (isMono);
}

void GlideSection::showMonoSelected (bool isMono)
{
    monoSelected = isMono;
    glideSlider.setEnabled (isMono);
}

void GlideSection::refreshFromProcessor()
{
    glideLink.refresh();
    voiceModeBox.setSelectedId (processor.unisonVoicesNum.load(), juce::dontSendNotification);
    // The mono state is taken from the box's selection here, while the constructor takes it from
    // the processor's isMonoMode flag.
    showMonoSelected (voiceModeBox.getSelectedId() != ChoirSettings::polyMode);
    glideSlider.legato = processor.isGlideLegato.load();
}

void GlideSection::takeDefaultsFromProcessor()
{
    glideSlider.defaultValue = glideLink.sliderValueOfTarget();
}

void GlideSection::resized()
{
    editor::place ({
        // clang-format off
        { &glideLabel,   { 660, 225, 80, 18 } },
        { &glideSlider,  { 660, 247, 80, 92 } },
        { &voiceModeBox, { 665, 196, 70, 22 } },
        // clang-format on
    });
}
