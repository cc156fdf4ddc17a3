#pragma once

#include <juce_core/juce_core.h>

class Kivo_ChoirAudioProcessor;

namespace state
{
/** Name the initial document gives the sound. */
inline constexpr const char* initialPresetName = "00-Init";

/** Sets a processor to the sound of the initial document (the factory preset). */
void setToInitialSound (Kivo_ChoirAudioProcessor& processor);

/** Builds the initial document from a processor set to the initial sound. */
juce::MemoryBlock makeInitialDocument();

/** The initial document as embedded in the plug-in. */
const void* getEmbeddedInitialDocument (int& sizeInBytes);
} // namespace state
