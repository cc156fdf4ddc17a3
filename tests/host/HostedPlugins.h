#pragma once

// The built VST3 and LV2 binaries as a host sees them: loaded through JUCE's own plug-in hosting,
// their state saved and restored through each format's wrapper, and notes played through them.

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <ostream>
#include <vector>

namespace host
{
struct Format
{
    const char* name;
    const char* path;
    // JUCE's LV2 host lists parameters by name, normalises them linearly over the plain range
    // (LV2 carries no skew), learns values from the running plug-in and keeps the plug-in's
    // fixed stereo port set.
    bool isLv2;
};

inline void PrintTo (const Format& format, std::ostream* out)
{
    *out << format.name;
}

inline const Format vst3 { "VST3", VOZOZ_VST3_PATH, false };
inline const Format lv2 { "LV2", VOZOZ_LV2_PATH, true };

struct LoadedPlugin
{
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::String error; // why instance is null
};

/** Finds the format's built binary and creates an instance of it. */
LoadedPlugin loadPlugin (const Format& format, double sampleRate, int blockSize);

/** The plug-in's own state document inside the state the host saves (each format wraps it:
    VST3 in JUCE's XML with the component state in base64, LV2 in Turtle text with the document as
    a base64 string). Empty when none is found. */
juce::MemoryBlock savedDocument (juce::AudioPluginInstance& instance, const Format& format);

/** Restores a state document as a host restores a project that holds it: the document takes the
    place of the plug-in's own in the instance's saved state, which is then handed back. False
    when the saved state holds no document to replace. */
bool restoreDocument (juce::AudioPluginInstance& instance, const Format& format,
                      const juce::MemoryBlock& document);

/** One MIDI event at a time in seconds, as a MIDI file holds it. */
struct TimedEvent
{
    double seconds;
    juce::MidiMessage message;
};

/** Plays the events through the processor in blocks of blockSize (the last one shorter) for
    numSamples stereo samples. Each event goes to the block that holds its sample, rounded to the
    nearest, at its place within the block: what vozoz-render does with a MIDI file. */
juce::AudioBuffer<float> play (juce::AudioProcessor& processor,
                               const std::vector<TimedEvent>& events, double sampleRate,
                               int blockSize, int numSamples);
} // namespace host
