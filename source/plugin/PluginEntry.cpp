#include "editor/Kivo_ChoirAudioProcessorEditor.h"

// The plug-in wrappers call this to create each instance.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new Kivo_ChoirAudioProcessor (&Kivo_ChoirAudioProcessorEditor::create);
}
