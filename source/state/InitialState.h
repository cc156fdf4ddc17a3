#pragma once

#include "SoundState.h"

namespace state
{
/** Name the initial document gives the sound. */
inline constexpr const char* initialPresetName = "00-Init";

/** Sets a sound to the initial sound: the factory preset. */
void setToInitialSound (const SoundState& sound);

/** Sets a scratch sound to the initial sound and returns its document. The plug-in embeds this
    document; it reaches the preset library from outside (the library takes it as bytes). */
juce::MemoryBlock makeInitialDocument (const SoundState& scratch);
} // namespace state
