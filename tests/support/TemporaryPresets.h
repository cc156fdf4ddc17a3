#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** A presets folder under a test's temporary root, laid out as in the user's data folder, and
    preset files written from a processor's current sound. */
namespace temporarypresets
{
inline juce::File folderIn (const juce::File& root)
{
    return root.getChildFile ("Vozoz").getChildFile ("Presets");
}

inline juce::File fileIn (const juce::File& folder, const juce::String& name)
{
    return folder.getChildFile (name + ".choir");
}

inline void write (juce::AudioProcessor& processor, const juce::File& folder,
                   const juce::String& name)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    folder.createDirectory();
    fileIn (folder, name).replaceWithData (state.getData(), state.getSize());
}
} // namespace temporarypresets
