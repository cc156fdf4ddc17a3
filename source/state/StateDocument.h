#pragma once

#include "SoundState.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The state document: the whole sound as one XML element in JUCE's binary envelope. Hosts
    store it with their projects, preset files hold it byte for byte, and the initial document
    is one too. */
namespace state
{
inline constexpr const char* rootType = "KivoChoirState";
inline constexpr const char* versionAttribute = "stateVersion";
inline constexpr int currentVersion = 1;

/** The attribute name of one formant entry, e.g. "t0_v0_f0_freq". */
juce::String formantAttributeName (int type, int vowel, int formant, int field);

/** The document's attributes for the current sound, in document order. */
juce::ValueTree createTree (const SoundState& sound);

/** Writes a complete document. The renderer ends the ramps of its smoothed controls at its next
    block, so what plays on is what was saved. */
void save (const SoundState& sound, juce::MemoryBlock& destination);

/** The XML of a document's bytes, or nothing when they are not a readable document. */
std::unique_ptr<juce::XmlElement> unwrap (const void* data, int sizeInBytes);

/** Applies a document; returns false, changing nothing, when the bytes are not one. */
bool load (const SoundState& sound, const void* data, int sizeInBytes);

/** Applies the attributes of an already parsed document. */
void apply (const SoundState& sound, const juce::ValueTree& tree);
} // namespace state
