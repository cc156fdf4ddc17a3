#pragma once

#include "processor/Kivo_ChoirAudioProcessor.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>
#include <optional>

/** Offline rendering of a MIDI file (or a built-in demo phrase) to a WAV file. */
namespace render
{
struct Options
{
    double sampleRate = 48000.0;
    int blockSize = 256;
    double tailSeconds = 3.0;
    int bitsPerSample = 32;
    double maxSeconds = 3600.0;
    juce::String presetPath;
    juce::String midiPath;
    juce::String outputPath;
    bool showHelp = false;
    bool showVersion = false;
};

/** Parses the command line (without the program name). On failure returns nothing and sets error.
    Words that start with '-' are options, never file names, up to a "--" that ends the options.
    With --help (-h) or --version nothing else is needed or checked. */
std::optional<Options> parseArguments (const juce::StringArray& args, juce::String& error);

/** The one-line usage, for error messages. */
juce::String usage();

/** What --help prints: every option with its default. */
juce::String help();

/** What --version prints. */
juce::String version();

/** One MIDI event at a time in seconds. */
struct TimedEvent
{
    double seconds = 0.0;
    juce::MidiMessage message;
};

/** Reads a Standard MIDI File (type 0 or 1) with its tempo map into one time-ordered list. */
bool loadMidiFile (const juce::File& file, std::vector<TimedEvent>& events, juce::String& error);

/** A short phrase that shows the instrument: chords, a melody, the mod wheel and a bend. */
std::vector<TimedEvent> demoPhrase();

struct Statistics
{
    double seconds = 0.0;
    float peak = 0.0f;
    float rms = 0.0f;
    juce::int64 clippedSamples = 0; // samples at or beyond full scale
    double realtimeFactor = 0.0;
};

/** Seconds of audio a render of these events takes: the last event plus the tail. */
double renderSeconds (const std::vector<TimedEvent>& events, const Options& options);

/** The most MIDI events handed to the processor in one call; a block that holds more hands
    them over in several calls, all but the last without samples (see render). */
inline constexpr int maxEventsPerCall = 512;

/** Renders the events plus the tail and writes the WAV file. The file appears only when it is
    complete: it is written beside the target under a temporary name and then moved into place. */
bool render (Kivo_ChoirAudioProcessor& processor, const Options& options,
             const std::vector<TimedEvent>& events, Statistics& statistics, juce::String& error,
             const std::function<void (double)>& progress = {});

/** Applies a preset file; false with a message when it cannot be read or is no state document. */
bool applyPreset (Kivo_ChoirAudioProcessor& processor, const juce::String& path,
                  juce::String& error);

/** The whole command: parse, load, render, report. Returns the process exit code. */
int run (const juce::StringArray& args, std::ostream& out, std::ostream& err);
} // namespace render
