#pragma once

#include "WavOutput.h"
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
    bool force = false; // replace an existing output that is not a WAV
    bool quiet = false; // print nothing but errors
    juce::String words; // --words: the line to sing, with the words on
    int language = -1;  // --language: an index of words::languageCodes, or -1 (the preset's)
    bool showHelp = false;
    bool showVersion = false;
};

/** Parses the command line (without the program name). On failure returns nothing and sets error.
    Words that start with '-' are options, never file names, up to a "--" that ends the options;
    "-" alone is a name (standard output). One name is put in outputPath; which file it really is
    is settled by resolveFiles. With --help (-h) or --version nothing else is needed or checked. */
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

struct TimedLyric;

/** Reads a Standard MIDI File (type 0 or 1) with its tempo map into one time-ordered list, and
    its lyric events into lyrics when given. Only a regular file of at most maxMidiFileBytes is
    read. */
bool loadMidiFile (const juce::File& file, std::vector<TimedEvent>& events, juce::String& error,
                   std::vector<TimedLyric>* lyrics = nullptr);

/** A short phrase that shows the instrument: chords, a melody, the mod wheel and a bend. */
std::vector<TimedEvent> demoPhrase();

struct Statistics
{
    double seconds = 0.0;
    float peak = 0.0f;
    float rms = 0.0f;
    juce::int64 clippedSamples = 0;   // samples at or beyond full scale
    juce::int64 nonFiniteSamples = 0; // NaN or infinite, left out of peak and RMS
    double realtimeFactor = 0.0;
};

/** Measures what was rendered, block by block. */
class Meter
{
public:
    /** Measures the first numSamples of every channel and replaces any NaN or infinite sample
        with silence, so that none reaches a WAV file. */
    void add (juce::AudioBuffer<float>& buffer, int numSamples);
    /** Fills in peak, RMS, clipped and non-finite samples. */
    void report (Statistics& statistics) const;

private:
    float peak = 0.0f;
    double sumOfSquares = 0.0;
    juce::int64 samples = 0;
    juce::int64 clipped = 0;
    juce::int64 nonFinite = 0;
};

/** Prints the statistics of a finished render. */
void printStatistics (std::ostream& out, const Statistics& statistics, const Options& options);

/** Seconds of audio a render of these events takes: the last event plus the tail. */
double renderSeconds (const std::vector<TimedEvent>& events, const Options& options);
/** The same in sample frames. */
juce::int64 renderFrames (const std::vector<TimedEvent>& events, const Options& options);

/** The most MIDI events handed to the processor in one call; a block that holds more hands
    them over in several calls, all but the last without samples (see render). */
inline constexpr int maxEventsPerCall = 512;

/** Renders the events plus the tail into the WAV output and finishes it. A render that holds any
    NaN or infinite sample fails: a file output is then left as it was, a stream gets silence in
    their place. The statistics are filled in whenever the whole length was rendered. */
bool render (Kivo_ChoirAudioProcessor& processor, const Options& options,
             const std::vector<TimedEvent>& events, WavOutput& output, Statistics& statistics,
             juce::String& error, const std::function<void (double)>& progress = {});

/** Applies a preset file; false with a message when it cannot be read (it must be a regular file
    of a preset's size) or is no state document. */
bool applyPreset (Kivo_ChoirAudioProcessor& processor, const juce::String& path,
                  juce::String& error);

/** The progress bar of a long render, redrawn in place on a terminal: "[####....]  42%". */
class ProgressBar
{
public:
    explicit ProgressBar (std::ostream& terminal)
        : out (terminal)
    {
    }
    ~ProgressBar();
    void show (double done);

private:
    std::ostream& out;
    bool shown = false;
};

/** Where the command's two streams lead. */
struct Streams
{
    bool outIsTerminal = false;
    bool errIsTerminal = false; // a progress bar is drawn only there
};

/** The whole command: parse, settle the files, load, render, report. Returns the process exit
    code: 0 done, 1 failed, 2 a usage error. With the output "-" the WAV goes to out and the
    report to err, unless out is a terminal, which is refused. */
int run (const juce::StringArray& args, std::ostream& out, std::ostream& err, Streams streams = {});
} // namespace render
