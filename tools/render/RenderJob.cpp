#include "RenderJob.h"

#include "RenderWords.h"

#include "RenderFiles.h"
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
constexpr double longRenderSeconds = 30.0;
constexpr int exitOk = 0;
constexpr int exitFailure = 1;
constexpr int exitUsage = 2;
constexpr int progressBarWidth = 40;
constexpr int lyricEventType = 5;

bool parsePositiveNumber (const juce::String& text, double& value)
{
    if (! text.containsOnly ("0123456789.") || text.isEmpty())
        return false;
    value = text.getDoubleValue();
    return std::isfinite (value) && value >= 0.0;
}
} // namespace

juce::String usage()
{
    return "usage: vozoz-render [options] [in.mid] out.wav\n"
           "       vozoz-render [options] song.mid";
}

juce::String help()
{
    return usage() +
           "\n"
           "\n"
           "Plays a Standard MIDI File (type 0 or 1, tempo map honoured) or, without one, a short\n"
           "demo phrase through Vozoz and writes the result to a WAV file. Prints peak, RMS,\n"
           "clipped and non-finite samples and the real-time factor.\n"
           "\n"
           "files:\n"
           "  in.mid out.wav        renders in.mid into out.wav\n"
           "  song.mid              an existing MIDI file alone (known by its contents, not its\n"
           "                        name) is rendered to the same name with .wav: song.wav\n"
           "  out.wav               any other name alone is the output of the demo phrase\n"
           "  -                     as the output: the WAV goes to standard output (never a\n"
           "                        terminal) and the figures to standard error; ./- names a\n"
           "                        file called -\n"
           "The output appears only when it is complete; on any failure (a full disk) an\n"
           "existing file keeps its contents. An existing output is replaced only when it is a\n"
           "WAV file or empty, unless --force. Never written: the MIDI file itself, a folder, a\n"
           "device, a FIFO or a socket. A render with NaN or infinite samples fails and writes\n"
           "no file.\n"
           "\n"
           "options:\n"
           "  --sample-rate HZ      sample rate, 8000 to 384000 (default 48000)\n"
           "  --block SAMPLES       samples per processing block, 1 to 8192 (default 256)\n"
           "  --preset FILE|NAME    a preset (.choir file) or a factory sound's name to play with\n"
           "                        (default: the plug-in's default sound)\n"
           "  --tail SECONDS        time rendered after the last event, 0 to 600 (default 3)\n"
           "  --bits 32|24|16       32-bit float, or 24- or 16-bit integer samples (default 32)\n"
           "  --max-length SECONDS  longest render allowed, a guard against damaged MIDI files\n"
           "                        (default 3600)\n"
           "  --words TEXT          sing this line of words, hyphens between syllables (default:\n"
           "                        the MIDI file's lyric events, else the preset's words)\n"
           "  --language LANG       the words' language: la, it, en, de, fr, es or their English\n"
           "                        names (default: the preset's, Latin)\n"
           "  --force               replace an existing output that is not a WAV file\n"
           "  -q, --quiet           print nothing but errors (no figures, no progress bar)\n"
           "  -h, --help            show this help and exit\n"
           "  --version             show the version and exit\n"
           "  --                    what follows is a file name, even if it starts with '-'\n"
           "\n"
           "A render longer than 30 s shows a progress bar when standard error is a terminal.\n"
           "\n"
           "exit status:\n"
           "  0                     done\n"
           "  1                     failed: unreadable input, full disk, output not finite, a\n"
           "                        render longer than --max-length\n"
           "  2                     usage error: a bad option, an output that may not be\n"
           "                        written\n";
}

juce::String version()
{
    return juce::String ("vozoz-render ") + VOZOZ_VERSION;
}

std::optional<Options> parseArguments (const juce::StringArray& args, juce::String& error)
{
    Options options;
    juce::StringArray positional;
    bool optionsEnded = false;

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        if (optionsEnded || ! arg.startsWith ("-") || arg == standardStreamName)
        {
            positional.add (arg);
            continue;
        }

        if (arg == "--")
        {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h")
        {
            options.showHelp = true;
            return options;
        }
        if (arg == "--version")
        {
            options.showVersion = true;
            return options;
        }
        if (arg == "--force")
        {
            options.force = true;
            continue;
        }
        if (arg == "--quiet" || arg == "-q")
        {
            options.quiet = true;
            continue;
        }

        const juce::StringArray withValue {
            "--sample-rate", "--block",      "--tail",  "--bits",
            "--preset",      "--max-length", "--words", "--language"
        };
        if (! withValue.contains (arg))
        {
            error = "unknown option " + arg;
            return std::nullopt;
        }
        if (i + 1 >= args.size())
        {
            error = "missing value after " + arg;
            return std::nullopt;
        }
        const auto value = args[++i];
        double number = 0.0;

        if (arg == "--sample-rate")
        {
            if (! parsePositiveNumber (value, number) || number < 8000.0 || number > 384000.0)
            {
                error = "--sample-rate must be between 8000 and 384000";
                return std::nullopt;
            }
            options.sampleRate = number;
        }
        else if (arg == "--block")
        {
            if (! value.containsOnly ("0123456789") || value.getIntValue() < 1 ||
                value.getIntValue() > 8192)
            {
                error = "--block must be a whole number between 1 and 8192";
                return std::nullopt;
            }
            options.blockSize = value.getIntValue();
        }
        else if (arg == "--tail")
        {
            if (! parsePositiveNumber (value, number) || number > 600.0)
            {
                error = "--tail must be a number of seconds between 0 and 600";
                return std::nullopt;
            }
            options.tailSeconds = number;
        }
        else if (arg == "--bits")
        {
            if (value != "32" && value != "24" && value != "16")
            {
                error = "--bits must be 32, 24 or 16";
                return std::nullopt;
            }
            options.bitsPerSample = value.getIntValue();
        }
        else if (arg == "--max-length")
        {
            if (! parsePositiveNumber (value, number) || number <= 0.0)
            {
                error = "--max-length must be a positive number of seconds";
                return std::nullopt;
            }
            options.maxSeconds = number;
        }
        else if (arg == "--words")
        {
            options.words = value;
        }
        else if (arg == "--language")
        {
            options.language = languageIndex (value);
            if (options.language < 0)
            {
                error = "--language must be one of la, it, en, de, fr, es (or Latin, Italian, "
                        "English, German, French, Spanish)";
                return std::nullopt;
            }
        }
        else
        {
            options.presetPath = value;
        }
    }

    if (positional.size() == 1)
    {
        options.outputPath = positional[0];
    }
    else if (positional.size() == 2)
    {
        options.midiPath = positional[0];
        options.outputPath = positional[1];
    }
    else
    {
        error = positional.isEmpty() ? "no output file given" : "too many file names";
        return std::nullopt;
    }

    return options;
}

bool loadMidiFile (const juce::File& file, std::vector<TimedEvent>& events, juce::String& error,
                   std::vector<TimedLyric>* lyrics)
{
    juce::MemoryBlock bytes;
    if (! readInputFile (file, maxMidiFileBytes, "MIDI file", bytes, error))
        return false;

    // The events as the file has them: JUCE can add a note-off before every repeated note-on,
    // which a host would not do, at a cost that grows with the square of the events.
    juce::MemoryInputStream stream (bytes, false);
    juce::MidiFile midi;
    int fileType = -1;
    if (! midi.readFrom (stream, false, &fileType))
    {
        error = "not a readable Standard MIDI File: " + file.getFullPathName();
        return false;
    }
    if (fileType != 0 && fileType != 1)
    {
        error = "only MIDI file types 0 and 1 can be played (this one is type " +
                juce::String (fileType) + ")";
        return false;
    }
    if (midi.getTimeFormat() <= 0)
    {
        error = "SMPTE-timed MIDI files are not supported: " + file.getFullPathName();
        return false;
    }

    midi.convertTimestampTicksToSeconds();

    events.clear();
    for (int t = 0; t < midi.getNumTracks(); ++t)
        for (const auto* holder : *midi.getTrack (t))
            if (! holder->message.isMetaEvent())
                events.push_back ({ holder->message.getTimeStamp(), holder->message });
            else if (lyrics != nullptr && holder->message.getMetaEventType() == lyricEventType)
                lyrics->push_back (
                    { holder->message.getTimeStamp(), holder->message.getTextFromTextMetaEvent() });

    std::stable_sort (events.begin(), events.end(),
                      [] (const TimedEvent& a, const TimedEvent& b)
                      { return a.seconds < b.seconds; });
    if (lyrics != nullptr)
        std::stable_sort (lyrics->begin(), lyrics->end(),
                          [] (const TimedLyric& a, const TimedLyric& b)
                          { return a.seconds < b.seconds; });
    return true;
}

std::vector<TimedEvent> demoPhrase()
{
    std::vector<TimedEvent> events;
    const auto add = [&events] (double seconds, juce::MidiMessage message) {
        events.push_back ({ seconds, message });
    };
    const auto chord = [&add] (double start, double length, std::initializer_list<int> notes)
    {
        for (const auto note : notes)
        {
            add (start, juce::MidiMessage::noteOn (1, note, static_cast<juce::uint8> (96)));
            add (start + length, juce::MidiMessage::noteOff (1, note));
        }
    };

    chord (0.0, 1.9, { 48, 55, 60, 64 });
    chord (2.0, 1.9, { 45, 52, 57, 60 });
    chord (4.0, 1.9, { 41, 53, 57, 60 });
    chord (6.0, 2.9, { 43, 55, 59, 62, 67 });

    // The mod wheel sweeps the vowel up and back over the last chord.
    for (int step = 0; step <= 20; ++step)
    {
        const auto value = step <= 10 ? step * 12 : (20 - step) * 12;
        add (6.0 + step * 0.12, juce::MidiMessage::controllerEvent (1, 1, value));
    }

    std::stable_sort (events.begin(), events.end(),
                      [] (const TimedEvent& a, const TimedEvent& b)
                      { return a.seconds < b.seconds; });
    return events;
}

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
            clipped += std::abs (x) >= 1.0f ? 1 : 0;
        }
        samples += numSamples;
    }
}

void Meter::report (Statistics& statistics) const
{
    statistics.peak = peak;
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
    juce::AudioBuffer<float> noSamples (2, 0);
    juce::MidiBuffer midi;
    Meter meter;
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

        buffer.setSize (2, numSamples, false, false, true);
        processor.processBlock (buffer, midi);
        meter.add (buffer, numSamples);

        if (! output.write (buffer, numSamples))
        {
            error = output.getError();
            return false;
        }

        if (progress && totalSeconds > longRenderSeconds)
        {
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
    statistics.realtimeFactor = elapsed > 0.0 ? statistics.seconds / elapsed : 0.0;

    // A file with NaN or infinite samples in it would blast or silence whatever plays it.
    if (statistics.nonFiniteSamples > 0)
    {
        error = "the output was not finite: " + juce::String (statistics.nonFiniteSamples) +
                " samples were NaN or infinite";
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
    return (events.empty() ? 0.0 : events.back().seconds) + options.tailSeconds;
}

juce::int64 renderFrames (const std::vector<TimedEvent>& events, const Options& options)
{
    return static_cast<juce::int64> (
        std::ceil (renderSeconds (events, options) * options.sampleRate));
}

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
    const auto language = options.language >= 0 ? options.language : words.getLanguage();
    if (! lyrics.empty())
    {
        words.setLine (lineFromLyrics (lyrics, events, language));
        words.input.enabled = true;
    }
    else if (options.words.isNotEmpty())
    {
        words.setText (options.words, language);
        words.input.enabled = true;
    }
    else if (options.language >= 0)
        words.setText (words.getText(), language);
}
} // namespace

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
    bar.reset();
    if (! rendered)
    {
        if (statistics.nonFiniteSamples > 0)
            printStatistics (err, statistics, *options);
        err << "vozoz-render: " << error << "\n";
        return exitFailure;
    }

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
