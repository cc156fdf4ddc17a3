#pragma once

#include "state/FactorySounds.h"

#include <vector>

/** The factory sounds as files: for the preset library, the LV2 bundle and VST3 hosts. */
namespace factory
{
/** The VST3 component's class ID as .vstpreset files name it: JUCE's component ID made from
    the manufacturer code "Zqvx" and the plug-in code "Vzoz". */
inline constexpr const char* vst3ComponentClassId = "ABCDEF019182FAEB5A717678567A6F7A";

/** The LV2 state key under which JUCE's wrapper keeps the whole state as text. */
juce::String lv2StateKey (const juce::String& pluginUri);

/** A name as a Turtle string literal's contents: quotes, backslashes and control characters
    escaped. */
juce::String escapeTurtleString (const juce::String& text);

/** The Turtle of the bundle's presets: one pset:Preset per sound, labelled with its name, with
    its whole state as JUCE's wrapper stores it. */
juce::String lv2PresetsTurtle (const std::vector<state::FactoryPreset>& presets,
                               const juce::String& pluginUri);

/** A .vstpreset file holding a document as the component state. */
juce::MemoryBlock vst3PresetFile (const juce::MemoryBlock& document);

/** The document a .vstpreset file holds, or nothing when it is not one of ours. */
std::optional<juce::MemoryBlock> documentOfVst3Preset (const juce::MemoryBlock& file);

bool writeChoirFiles (const std::vector<state::FactoryPreset>& presets, const juce::File& folder);
/** Writes presets.ttl into the bundle and names it in manifest.ttl. */
bool writeLv2Presets (const std::vector<state::FactoryPreset>& presets, const juce::File& bundle,
                      const juce::String& pluginUri);
bool writeVst3Presets (const std::vector<state::FactoryPreset>& presets, const juce::File& folder);
/** Writes a C++ source that defines factorydata::bytes and factorydata::size (see
    FactoryPresetData.h). */
bool writeEmbeddedSource (const juce::MemoryBlock& packed, const juce::File& source);
} // namespace factory
