#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class Kivo_ChoirAudioProcessor;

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

/** The document's attributes for the processor's current sound, in document order. */
juce::ValueTree createTree (Kivo_ChoirAudioProcessor& processor);

/** Writes a complete document. */
void save (Kivo_ChoirAudioProcessor& processor, juce::MemoryBlock& destination);

/** The XML of a document's bytes, or nothing when they are not a readable document. */
std::unique_ptr<juce::XmlElement> unwrap (const void* data, int sizeInBytes);

/** Applies a document; returns false, changing nothing, when the bytes are not one. */
bool load (Kivo_ChoirAudioProcessor& processor, const void* data, int sizeInBytes);

/** Applies the attributes of an already parsed document. */
void apply (Kivo_ChoirAudioProcessor& processor, const juce::ValueTree& tree);
} // namespace state
