#include "Kivo_ChoirAudioProcessorEditor.h"

Kivo_ChoirAudioProcessorEditor::Kivo_ChoirAudioProcessorEditor (Kivo_ChoirAudioProcessor& p)
    : AudioProcessorEditor (p)
    , processor (p)
{
    setResizable (false, false);
    setSize (editorWidth, editorHeight);
}

Kivo_ChoirAudioProcessorEditor::~Kivo_ChoirAudioProcessorEditor() = default;

void Kivo_ChoirAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1d1b22));
    g.setColour (juce::Colours::white.withAlpha (0.8f));
    g.setFont (28.0f);
    g.drawText (processor.getName(), getLocalBounds(), juce::Justification::centred);
}

juce::AudioProcessorEditor* Kivo_ChoirAudioProcessorEditor::create (Kivo_ChoirAudioProcessor& p)
{
    return new Kivo_ChoirAudioProcessorEditor (p);
}
