#pragma once

#include "MidiInput.h"
#include "RenderOptions.h"
#include "WavOutput.h"
#include "processor/Kivo_ChoirAudioProcessor.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>
#include <optional>

/** Offline rendering of a MIDI file (or a built-in demo phrase) to a WAV file. */
namespace render
{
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
