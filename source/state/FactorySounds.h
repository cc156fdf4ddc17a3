#pragma once

#include "SoundState.h"

#include <vector>

/** The factory sounds: presets made in code from the initial sound, shipped inside the plug-in,
    installed into the preset library on first use and written into the plug-in bundles by the
    build. */
namespace state
{
/** One factory sound's name and what it is for. */
struct FactorySoundInfo
{
    const char* name;
    const char* purpose;
};

/** A factory sound as a preset: its name and its state document. */
struct FactoryPreset
{
    juce::String name;
    juce::MemoryBlock document;
};

/** The factory sounds' names and purposes, in library order. */
const std::vector<FactorySoundInfo>& factorySoundInfos();

/** Index of a factory sound by exact name, or -1. */
int findFactorySound (const juce::String& name);

/** Sets a scratch sound to one factory sound and returns its document. */
juce::MemoryBlock makeFactoryDocument (const SoundState& scratch, int index);

/** Every factory sound's document, made on a scratch sound. */
std::vector<FactoryPreset> makeFactoryPresets (const SoundState& scratch);

/** The factory presets as one block of bytes, as the plug-in embeds them. */
juce::MemoryBlock packFactoryPresets (const std::vector<FactoryPreset>& presets);

/** The factory presets of a packed block; none when the bytes are not one. */
std::vector<FactoryPreset> unpackFactoryPresets (const void* data, size_t size);
} // namespace state
