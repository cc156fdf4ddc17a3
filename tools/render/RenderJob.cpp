/*
 * Carries out a command-line render from start to finish. run parses the arguments and settles the
 * files. It then loads the MIDI file or the demo phrase, applies a preset and the sung words, and
 * calls render to drive the processor block by block into a WavOutput. render hands each block its
 * events and passes the output through a Meter, which also zeroes non-finite samples. It reports
 * progress along the way and returns the measurements in Statistics for printStatistics. Exit
 * codes are 0 for success, 1 for failure and 2 for usage errors.
 */
#include "RenderJob.h"

#include "RenderFiles.h"
#include "RenderWords.h"
#include "state/FactorySounds.h"
#include "state/PresetLibrary.h"
#include "state/StateDocument.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

namespace render
{
namespace
{
// Renders longer than this announce their length and report progress.
constexpr double longRenderSeconds = 30.0;
constexpr int exitOk = 0;
constexpr int exitFailure = 1;
constexpr int exitUsage = 2;
constexpr int progressBarWidth = 40;
} // namespace

// Non-finite samples are counted and set to zero, so they reach neither the file nor the peak and
// RMS figures. samples grows by numSamples per channel, so a stereo block of 512 adds 1024, and
// the RMS is taken over both channels together.
void Meter::add (juce::AudioBuffer<float>& buffer, int numSamples)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
    {
        auto* data = buffer.getWritePointer (ch);
        for (int i = 0; i < numSamples; ++i)
        {
            const auto x = data[i];
            if (! std::isfinite (x))
            {
                ++nonFinite;
                data[i] = 0.0f;
                continue;
            }
            peak = std::max (peak, std::abs (x));
            sumOfSquares += static_cast<double> (x) * static_cast<double> (x);
            // Any sample whose magnitude is 1.0 or more counts as clipped.
            clipped += std::abs (x) >= 1.0f ? 1 : 0;
        }
        samples += numSamples;
    }
}

void Meter::report (Statistics& statistics) const
{
    statistics.peak = peak;
    // This is the root mean square over all measured samples. For example, a constant 0.5 gives
    // 0.5. A meter that measured nothing reports 0.
    statistics.rms =
        samples > 0 ? static_cast<float> (std::sqrt (sumOfSquares / static_cast<double> (samples)))
                    : 0.0f;
    statistics.clippedSamples = clipped;
    statistics.nonFiniteSamples = nonFinite;
}

void printStatistics (std::ostream& out, const Statistics& statistics, const Options& options)
{
    const auto toDecibels = [] (float gain)
    { return juce::Decibels::gainToDecibels (gain, -200.0f); };
    out << "length:          " << juce::String (statistics.seconds, 2) << " s at "
        << options.sampleRate << " Hz, " << options.bitsPerSample << "-bit\n"
        << "peak:            " << juce::String (statistics.peak, 4) << " ("
        << juce::String (toDecibels (statistics.peak), 1) << " dBFS)\n"
        << "rms:             " << juce::String (statistics.rms, 4) << " ("
        << juce::String (toDecibels (statistics.rms), 1) << " dBFS)\n"
        << "clipped samples: " << statistics.clippedSamples << "\n"
        << "non-finite samples: " << statistics.nonFiniteSamples << "\n"
        << "real-time factor: " << juce::String (statistics.realtimeFactor, 1) << "x\n";
}

// The output must be open before rendering starts. The render lasts until the last event plus the
// tail, in blocks of at most blockSize. For example, 100000 frames in blocks of 512 make 196
// blocks, and the last one holds 160 frames.
bool render (Kivo_ChoirAudioProcessor& processor, const Options& options,
             const std::vector<TimedEvent>& events, WavOutput& output, Statistics& statistics,
             juce::String& error, const std::function<void (double)>& progress)
{
    if (! output.openedOk())
    {
        error = output.getError();
        return false;
    }

    const auto totalSeconds = renderSeconds (events, options);
    const auto totalSamples = renderFrames (events, options);
    const auto blockSize = options.blockSize;

    processor.prepareToPlay (options.sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    // A zero-length buffer lets a block's MIDI be handed over without any audio.
    juce::AudioBuffer<float> noSamples (2, 0);
    juce::MidiBuffer midi;
    Meter meter;
    // next is the index of the first event not yet sent. Events must be in time order, because the
    // loop stops at the first event past the block.
    size_t next = 0;
    int lastReported = -1;

    const auto started = std::chrono::steady_clock::now();
    for (juce::int64 position = 0; position < totalSamples; position += blockSize)
    {
        const auto numSamples =
            static_cast<int> (std::min<juce::int64> (blockSize, totalSamples - position));
        const auto blockEnd = position + numSamples;

        // Each event goes to the block that holds its time. The processor takes a block's MIDI
        // before its audio, so a block with very many events hands them over in several calls,
        // all but the last without samples: the same sound, while each MidiBuffer stays short
        // (adding to one costs time in proportion to what it holds).
        midi.clear();
        int eventsInCall = 0;
        while (next < events.size())
        {
            const auto sample =
                static_cast<juce::int64> (std::llround (events[next].seconds * options.sampleRate));
            if (sample >= blockEnd)
                break;
            // The full MidiBuffer is sent with no samples before it grows past maxEventsPerCall.
            if (eventsInCall == maxEventsPerCall)
            {
                processor.processBlock (noSamples, midi);
                midi.clear();
                eventsInCall = 0;
            }
            midi.addEvent (events[next].message,
                           static_cast<int> (std::max<juce::int64> (0, sample - position)));
            ++eventsInCall;
            ++next;
        }

        // With avoidReallocating set, the last, shorter block shrinks the buffer without
        // allocating.
        buffer.setSize (2, numSamples, false, false, true);
        processor.processBlock (buffer, midi);
        // The meter runs before the write, so samples it zeroed are what the file receives.
        meter.add (buffer, numSamples);

        if (! output.write (buffer, numSamples))
        {
            error = output.getError();
            return false;
        }

        if (progress && totalSeconds > longRenderSeconds)
        {
            // This uses 64-bit arithmetic, and the callback fires only when the whole percentage
            // changes, at most 101 times.
            const auto percent = static_cast<int> (100 * blockEnd / totalSamples);
            if (percent != lastReported)
            {
                lastReported = percent;
                progress (percent / 100.0);
            }
        }
    }
    const auto elapsed =
        std::chrono::duration<double> (std::chrono::steady_clock::now() - started).count();

    meter.report (statistics);
    statistics.seconds = static_cast<double> (totalSamples) / options.sampleRate;
    // For example, 60 s of audio rendered in 2 s gives 30x. A zero elapsed time gives 0.
    statistics.realtimeFactor = elapsed > 0.0 ? statistics.seconds / elapsed : 0.0;

    // A file with NaN or infinite samples in it would blast or silence whatever plays it.
    if (statistics.nonFiniteSamples > 0)
    {
        error = "the output was not finite: " + juce::String (statistics.nonFiniteSamples) +
                " samples were NaN or infinite";
        // Standard output has already received the earlier blocks, so the stream is finished
        // before the error is returned.
        if (! output.writesToStream())
            return false; // the file is never moved into place
        error += " (sent as silence)";
        output.finish();
        return false;
    }

    if (! output.finish())
    {
        error = output.getError();
        return false;
    }
    return true;
}

double renderSeconds (const std::vector<TimedEvent>& events, const Options& options)
{
    // Events are in time order, so the last one is the latest. Without any events only the tail is
    // rendered.
    return (events.empty() ? 0.0 : events.back().seconds) + options.tailSeconds;
}

juce::int64 renderFrames (const std::vector<TimedEvent>& events, const Options& options)
{
    // This rounds up. For example, 2.00001 s at 48000 Hz gives 96001 frames.
    return static_cast<juce::int64> (
        std::ceil (renderSeconds (events, options) * options.sampleRate));
}

// A factory sound name is used only when the working directory has no file of that name. A scratch
// processor builds the factory document without touching the processor being set up.
bool applyPreset (Kivo_ChoirAudioProcessor& processor, const juce::String& path,
                  juce::String& error)
{
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (path);
    juce::MemoryBlock bytes;
    // A factory sound by its name, unless a file of that name is there.
    if (const auto factoryIndex = state::findFactorySound (path);
        factoryIndex >= 0 && ! file.exists())
    {
        Kivo_ChoirAudioProcessor scratch;
        bytes = state::makeFactoryDocument (scratch.getSoundState(), factoryIndex);
    }
    else if (! readInputFile (file, PresetLibrary::maxDocumentBytes, "preset", bytes, error))
        return false;
    // Both file bytes and factory bytes must load as a state document.
    if (! state::load (processor.getSoundState(), bytes.getData(),
                       static_cast<int> (bytes.getSize())))
    {
        error = "not a Vozoz preset (no readable state document): " + file.getFullPathName();
        return false;
    }
    return true;
}

ProgressBar::~ProgressBar()
{
    // Clears the bar's line, so that what follows starts on a clean one.
    if (shown)
        out << '\r' << std::string (progressBarWidth + 8, ' ') << '\r' << std::flush;
}

void ProgressBar::show (double done)
{
    // filled is clamped to the bar's width. For example, done = 0.5 draws 20 '#', 20 '.' and "
    // 50%".
    const auto filled =
        juce::jlimit (0, progressBarWidth, juce::roundToInt (done * progressBarWidth));
    out << "\r[" << std::string (static_cast<size_t> (filled), '#')
        << std::string (static_cast<size_t> (progressBarWidth - filled), '.') << "] "
        << juce::String (juce::roundToInt (done * 100.0)).paddedLeft (' ', 3) << '%' << std::flush;
    shown = true;
}

namespace
{
/** The words of the render: the MIDI file's lyrics, else --words, else the preset's line (in
    the --language given). Lyrics or --words turn the words on. */
void singWords (Kivo_ChoirAudioProcessor& processor, const Options& options,
                const std::vector<TimedLyric>& lyrics, std::vector<TimedEvent>& events)
{
    auto& words = processor.getSungWords();
    // A negative language option keeps the words' current language.
    const auto language = options.language >= 0 ? options.language : words.getLanguage();
    if (! lyrics.empty())
    {
        words.setLine (lineFromLyrics (lyrics, events, language));
        words.input.enabled = true;
    }
    else if (options.words.isNotEmpty())
    {
        // Used only when the MIDI file has no lyrics. A language alone only re-sets the current
        // text in that language and does not turn the words on.
        words.setText (options.words, language);
        words.input.enabled = true;
    }
    else if (options.language >= 0)
        words.setText (words.getText(), language);
}
} // namespace

// The steps run in order: parse errors, then help, then version, then files, terminal check,
// events, length limit, preset, words, and finally the render. Each refusal prints one message
// prefixed "vozoz-render:".
int run (const juce::StringArray& args, std::ostream& out, std::ostream& err, Streams streams)
{
    juce::String error;
    const auto options = parseArguments (args, error);
    if (! options)
    {
        err << "vozoz-render: " << error << "\n"
            << usage() << "\n"
            << "Run vozoz-render --help for the options.\n";
        return exitUsage;
    }
    if (options->showHelp)
    {
        out << help();
        return exitOk;
    }
    if (options->showVersion)
    {
        out << version() << "\n";
        return exitOk;
    }

    FileProblem problem;
    const auto files = resolveFiles (*options, problem);
    if (! files)
    {
        err << "vozoz-render: " << problem.message << "\n";
        return problem.usageError ? exitUsage : exitFailure;
    }
    // The binary WAV is not written to a terminal.
    if (files->toStandardOutput && streams.outIsTerminal)
    {
        err << "vozoz-render: standard output is a terminal; send the WAV to a file or a "
               "program\n";
        return exitUsage;
    }

    std::vector<TimedEvent> events;
    std::vector<TimedLyric> lyrics;
    if (files->midi != juce::File())
    {
        if (! loadMidiFile (files->midi, events, error, &lyrics))
        {
            err << "vozoz-render: " << error << "\n";
            return exitFailure;
        }
    }
    else
    {
        events = demoPhrase();
    }

    // A damaged delta time can put an event days away: say so instead of rendering the silence.
    const auto seconds = renderSeconds (events, *options);
    // The limit is checked before any processor is created or any output opened.
    if (seconds > options->maxSeconds)
    {
        err << "vozoz-render: the render would last " << juce::String (seconds, 1)
            << " s (the last event is at " << juce::String (seconds - options->tailSeconds, 1)
            << " s), longer than the limit of " << juce::String (options->maxSeconds, 1)
            << " s; a damaged MIDI file? --max-length raises the limit\n";
        return exitFailure;
    }
    if (seconds > longRenderSeconds && ! options->quiet)
        err << "rendering " << juce::String (seconds, 1) << " s of audio\n";

    Kivo_ChoirAudioProcessor processor;
    if (options->presetPath.isNotEmpty() && ! applyPreset (processor, options->presetPath, error))
    {
        err << "vozoz-render: " << error << "\n";
        return exitFailure;
    }

    singWords (processor, *options, lyrics, events);

    // With the WAV on standard output, everything else goes to standard error.
    auto& report = files->toStandardOutput ? err : out;
    // Only the stream output is given the total frame count in advance.
    const auto output =
        files->toStandardOutput
            ? std::make_unique<WavOutput> (out, options->sampleRate, options->bitsPerSample,
                                           renderFrames (events, *options))
            : std::make_unique<WavOutput> (files->output, options->sampleRate,
                                           options->bitsPerSample);

    Statistics statistics;
    // A bar redrawn in place makes sense only on a terminal; a log or a pipe gets none.
    auto bar =
        streams.errIsTerminal && ! options->quiet ? std::make_unique<ProgressBar> (err) : nullptr;
    const auto showProgress = [&bar] (double done)
    {
        if (bar != nullptr)
            bar->show (done);
    };
    const auto rendered =
        render (processor, *options, events, *output, statistics, error, showProgress);
    // Destroying the bar clears its line before any message is printed.
    bar.reset();
    if (! rendered)
    {
        // When samples were non-finite, the measurements are printed to standard error along with
        // the error.
        if (statistics.nonFiniteSamples > 0)
            printStatistics (err, statistics, *options);
        err << "vozoz-render: " << error << "\n";
        return exitFailure;
    }

    // --quiet prints nothing after a successful render.
    if (options->quiet)
        return exitOk;
    report << "wrote "
           << (files->toStandardOutput ? juce::String ("the WAV to standard output")
                                       : files->output.getFullPathName())
           << "\n";
    printStatistics (report, statistics, *options);
    return exitOk;
}
} // namespace render
