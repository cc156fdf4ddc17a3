/*
 * Exercises the command-line renderer from end to end: argument parsing, help and version text,
 * MIDI loading with tempo maps, WAV writing, progress output, presets, event splitting and failure
 * handling. Most tests call render::run through runTool, which collects standard output and
 * standard error into strings, and then read the written WAV back with the JUCE WAV reader. Files
 * live in a TempFolder that lasts as long as the test, so every path is built with temp.file. Some
 * tests go below run and call parseArguments, loadMidiFile or render directly so they can inspect
 * those results.
 */
#include "RenderJob.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
// Gives a test its own folder for the lifetime of the object. The folder member is initialised
// before the constructor body runs, so the directory is created at the unique path that
// createTempFile picked. The destructor removes the folder and everything written into it.
struct TempFolder
{
    TempFolder() { folder.createDirectory(); }
    ~TempFolder() { folder.deleteRecursively(); }
    // Only builds a path; the file need not exist yet.
    juce::File file (const char* name) const { return folder.getChildFile (name); }
    juce::File folder = juce::File::createTempFile ("vozoz-render-test");
};

// Runs the tool as main would, but with string streams in place of the console, and copies what
// each stream received into out and err. Both strings are overwritten on every call, so a test may
// reuse them across runs.
int runTool (juce::StringArray args, std::string& out, std::string& err)
{
    std::ostringstream o, e;
    const auto code = render::run (args, o, e);
    out = o.str();
    err = e.str();
    return code;
}

/** Type 1 file, 480 ticks per beat: 120 bpm for two beats, then 60 bpm. */
void writeTempoMapFile (const juce::File& file)
{
    // At 480 ticks per beat, the tempo change at tick 960 comes after two beats of 0.5 s each,
    // which is 1 s in. The note-off at tick 1440 is one more beat at 1 s per beat, which puts it
    // at 2.0 s.
    juce::MidiMessageSequence tempo, notes;
    tempo.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0);
    tempo.addEvent (juce::MidiMessage::tempoMetaEvent (1000000), 960);
    notes.addEvent (juce::MidiMessage::noteOn (1, 60, static_cast<juce::uint8> (100)), 0);
    notes.addEvent (juce::MidiMessage::noteOff (1, 60), 1440);

    // Tempo and notes sit on separate tracks, so loading has to apply the first track's tempo
    // changes to the other track's notes.
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (480);
    midi.addTrack (tempo);
    midi.addTrack (notes);
    juce::FileOutputStream stream (file);
    // A failed ASSERT returns only from this helper; the calling test carries on and then fails
    // when it reads the file.
    ASSERT_TRUE (midi.writeTo (stream, 1));
}
} // namespace

TEST (RenderTool, ParsesItsOptions)
{
    juce::String error;
    // Only an output path is given, so every other option must come back at its default.
    const auto defaults = render::parseArguments ({ "out.wav" }, error);
    ASSERT_TRUE (defaults.has_value());
    EXPECT_EQ (defaults->sampleRate, 48000.0);
    EXPECT_EQ (defaults->blockSize, 256);
    EXPECT_EQ (defaults->tailSeconds, 3.0);
    EXPECT_EQ (defaults->bitsPerSample, 32);
    EXPECT_TRUE (defaults->midiPath.isEmpty());
    EXPECT_EQ (defaults->outputPath, "out.wav");

    const auto all = render::parseArguments ({ "--sample-rate", "44100", "--block", "64", "--tail",
                                               "0.5", "--bits", "24", "in.mid", "out.wav" },
                                             error);
    ASSERT_TRUE (all.has_value());
    EXPECT_EQ (all->sampleRate, 44100.0);
    EXPECT_EQ (all->blockSize, 64);
    EXPECT_EQ (all->tailSeconds, 0.5);
    EXPECT_EQ (all->bitsPerSample, 24);
    EXPECT_EQ (all->midiPath, "in.mid");

    // Each entry fails for its own reason: no arguments, a third file name, an unsupported bit
    // depth, a zero block, a negative rate, a tail that is not a number, an unknown long option,
    // an option with no value, an unknown short option, an output name starting with '-' with no
    // "--" before it, and a zero length limit.
    const juce::StringArray bad[] = {
        {},
        { "a.mid", "b.mid", "c.wav" },
        { "--bits", "8", "out.wav" },
        { "--block", "0", "out.wav" },
        { "--sample-rate", "-48000", "out.wav" },
        { "--tail", "nan", "out.wav" },
        { "--volume", "3", "out.wav" },
        { "out.wav", "--tail" },
        { "-x", "out.wav" },
        { "-out.wav" },
        { "--max-length", "0", "out.wav" },
    };
    for (const auto& args : bad)
    {
        // Cleared each time, so the check below proves that this very case wrote a message.
        error.clear();
        EXPECT_FALSE (render::parseArguments (args, error).has_value())
            << args.joinIntoString (" ");
        EXPECT_TRUE (error.isNotEmpty());
    }
}

TEST (RenderTool, HelpAndVersionExitCleanlyAndUnknownOptionsSayWhatToDo)
{
    for (const auto* flag : { "--help", "-h" })
    {
        std::string out, err;
        // The output name comes first, so help has to win over what would otherwise be a render.
        EXPECT_EQ (runTool ({ "out.wav", flag }, out, err), 0) << flag;
        // The defaults printed in the help must agree with the parsed defaults checked in the test
        // above.
        for (const auto* text :
             { "--sample-rate", "default 48000", "--block", "default 256", "--preset", "--tail",
               "default 3)", "--bits", "default 32", "--max-length", "default 3600", "--help",
               "--version", "--quiet", "exit status:" })
            EXPECT_NE (out.find (text), std::string::npos) << flag << ": " << text;
        EXPECT_TRUE (err.empty()) << err;
    }

    std::string out, err;
    EXPECT_EQ (runTool ({ "--version" }, out, err), 0);
    // rfind from position 0 can match only at the start, so this checks that the text begins with
    // the tool name and major version 1.
    EXPECT_EQ (out.rfind ("vozoz-render 1.", 0), 0u) << out;

    for (const auto* option : { "-x", "--volume" })
    {
        // Status 2 marks a usage error, apart from the status 1 of a failed run seen in later
        // tests.
        EXPECT_EQ (runTool ({ option, "3", "out.wav" }, out, err), 2) << option;
        EXPECT_NE (err.find (std::string ("unknown option ") + option), std::string::npos) << err;
        EXPECT_NE (err.find ("--help"), std::string::npos) << err;
    }

    // Only after "--" may a file name start with '-'.
    juce::String error;
    const auto dashed = render::parseArguments ({ "--", "-in.mid", "-out.wav" }, error);
    ASSERT_TRUE (dashed.has_value()) << error;
    EXPECT_EQ (dashed->midiPath, "-in.mid");
    EXPECT_EQ (dashed->outputPath, "-out.wav");
}

TEST (RenderTool, HonoursTheTempoMapOfATypeOneFile)
{
    TempFolder temp;
    writeTempoMapFile (temp.file ("tempo.mid"));

    std::vector<render::TimedEvent> events;
    juce::String error;
    // Only the two note events come back; the tempo events shape the timing but are not returned.
    ASSERT_TRUE (render::loadMidiFile (temp.file ("tempo.mid"), events, error)) << error;
    ASSERT_EQ (events.size(), 2u);
    EXPECT_DOUBLE_EQ (events[0].seconds, 0.0);
    EXPECT_DOUBLE_EQ (events[1].seconds, 2.0); // two beats at 120 bpm, then one at 60
    EXPECT_TRUE (events[1].message.isNoteOff());
}

TEST (RenderTool, RendersTheMidiLengthPlusTheTail)
{
    TempFolder temp;
    writeTempoMapFile (temp.file ("tempo.mid"));

    // One run at 32 bits and 48 kHz and one at 16 bits and 44.1 kHz, so neither the depth nor the
    // rate is fixed in the writer.
    for (const auto& [bits, rate] : { std::pair { "32", "48000" }, { "16", "44100" } })
    {
        std::string out, err;
        const auto wav = temp.file ("out.wav");
        ASSERT_EQ (runTool ({ "--bits", bits, "--sample-rate", rate, "--tail", "0.5",
                              temp.file ("tempo.mid").getFullPathName(), wav.getFullPathName() },
                            out, err),
                   0)
            << err;

        juce::WavAudioFormat format;
        std::unique_ptr<juce::AudioFormatReader> reader (
            format.createReaderFor (new juce::FileInputStream (wav), true));
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ (reader->numChannels, 2u);
        EXPECT_EQ (reader->bitsPerSample,
                   static_cast<unsigned> (juce::String (bits).getIntValue()));
        EXPECT_EQ (reader->sampleRate, juce::String (rate).getDoubleValue());
        // The MIDI ends with the note-off at 2.0 s and the tail adds 0.5 s, so the length is ceil
        // (2.5 × 48000) = 120000 frames, or 110250 frames at 44100 Hz.
        EXPECT_EQ (reader->lengthInSamples,
                   static_cast<juce::int64> (std::ceil (2.5 * reader->sampleRate)));

        juce::AudioBuffer<float> audio (2, static_cast<int> (reader->lengthInSamples));
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
        // A level above 0.01 rules out a file of silence.
        EXPECT_GT (audio.getMagnitude (0, audio.getNumSamples()), 0.01f);
        // The summary figures go to standard output, not to the error stream.
        for (const auto* label : { "peak:", "rms:", "clipped samples:", "real-time factor:" })
            EXPECT_NE (out.find (label), std::string::npos) << label;
    }
}

TEST (RenderTool, DemoPhraseWithoutAMidiFile)
{
    TempFolder temp;
    std::string out, err;
    ASSERT_EQ (runTool ({ "--tail", "0", temp.file ("demo.wav").getFullPathName() }, out, err), 0)
        << err;
    EXPECT_TRUE (temp.file ("demo.wav").existsAsFile());
    // A 32-bit stereo frame takes 8 bytes, so 48000 × 8 × 8 bytes is eight seconds at the default
    // rate. With a zero tail, the demo phrase alone has to run longer than that.
    EXPECT_GT (temp.file ("demo.wav").getSize(), 48000 * 8 * 8);
}

TEST (RenderTool, ProgressBarOnlyOnATerminalAndQuietPrintsNothing)
{
    // A demo phrase of about 9 s and a 31 s tail: long enough for the progress report.
    struct Case
    {
        bool errIsTerminal;
        bool quiet;
        bool bar;
        bool figures;
    };
    const Case cases[] = {
        { true, false, true, true },   // a terminal: the bar, then the figures
        { false, false, false, true }, // a pipe or a log file: no bar
        { true, true, false, false },  // --quiet: nothing at all
        { false, true, false, false },
    };
    for (const auto& c : cases)
    {
        TempFolder temp;
        // A low sample rate keeps the roughly 40 seconds of audio quick to render.
        juce::StringArray args { "--sample-rate", "8000", "--tail", "31",
                                 temp.file ("long.wav").getFullPathName() };
        if (c.quiet)
            args.insert (0, "--quiet");
        std::ostringstream out, err;
        // The second flag tells run whether the error stream is a terminal, so the bar can be
        // tested without a real console.
        ASSERT_EQ (render::run (args, out, err, { false, c.errIsTerminal }), 0) << err.str();
        EXPECT_TRUE (temp.file ("long.wav").existsAsFile());

        const auto trace = ::testing::Message() << "terminal " << c.errIsTerminal << ", quiet "
                                                << c.quiet << "\nerr: " << err.str();
        const auto text = err.str();
        EXPECT_EQ (text.find ("] 100%") != std::string::npos, c.bar) << trace;
        // The bar is 40 characters wide: at 50 % it holds 20 '#' and 20 '.', and the percentage is
        // right-aligned in four columns, as the "] 100%" check above also expects.
        EXPECT_EQ (text.find ("[####################....................]  50%") !=
                       std::string::npos,
                   c.bar)
            << trace;
        // Carriage returns redraw the bar in place, so any '\r' at all means a bar was drawn.
        EXPECT_EQ (text.find ('\r') != std::string::npos, c.bar) << trace;
        EXPECT_EQ (out.str().find ("peak:") != std::string::npos, c.figures) << trace;
        if (c.quiet)
        {
            EXPECT_TRUE (text.empty() && out.str().empty()) << trace;
        }
        if (c.bar)
        {
            // The bar's line is cleared before anything else is printed.
            const auto lastReturn = text.rfind ('\r');
            // The text from the last '\r' onward is just that character, so nothing reached the
            // error stream after the final return.
            EXPECT_EQ (text.substr (lastReturn), "\r") << trace;
        }
    }

    // Errors are printed even when quiet.
    std::ostringstream out, err;
    // A missing input folder fails with status 1, and the message is prefixed with the tool's
    // name.
    EXPECT_EQ (render::run ({ "--quiet", "/no/such/folder/in.mid", "out.wav" }, out, err), 1);
    EXPECT_NE (err.str().find ("vozoz-render: "), std::string::npos) << err.str();
}

TEST (RenderTool, AppliesAPresetBeforeRendering)
{
    TempFolder temp;
    // A default processor with only the output volume at zero; its saved state becomes the preset
    // file.
    Kivo_ChoirAudioProcessor source;
    source.getParameterAt (params::overallVol).setValueNotifyingHost (0.0f); // a silent preset
    juce::MemoryBlock preset;
    source.getStateInformation (preset);
    temp.file ("silent.choir").replaceWithData (preset.getData(), preset.getSize());

    std::string out, err;
    ASSERT_EQ (runTool ({ "--tail", "0", "--preset", temp.file ("silent.choir").getFullPathName(),
                          temp.file ("quiet.wav").getFullPathName() },
                        out, err),
               0)
        << err;
    // The figures line pads each label to a fixed width, so matching the whole text pins a peak
    // that rounds to zero at four decimals.
    EXPECT_NE (out.find ("peak:            0.0000"), std::string::npos) << out;
}

TEST (RenderTool, APresetNameIsAFactorySoundUnlessAFileOfThatNameIsThere)
{
    TempFolder temp;
    // The working folder is changed so that a bare preset name is looked up there; the old folder
    // is restored at the end.
    const auto previous = juce::File::getCurrentWorkingDirectory();
    temp.folder.setAsCurrentWorkingDirectory();

    std::string out, err;
    ASSERT_EQ (runTool ({ "--tail", "0", "--preset", "Monk Drone", "monk.wav" }, out, err), 0)
        << err;
    // The factory sound plays, so the peak line must not read zero.
    EXPECT_EQ (out.find ("peak:            0.0000"), std::string::npos) << out;

    // A file of that name in the working folder is what the user means.
    Kivo_ChoirAudioProcessor silent;
    silent.getParameterAt (params::overallVol).setValueNotifyingHost (0.0f);
    juce::MemoryBlock preset;
    silent.getStateInformation (preset);
    // A silent preset is saved under the exact factory name, with no extension, in the working
    // folder.
    temp.file ("Monk Drone").replaceWithData (preset.getData(), preset.getSize());
    ASSERT_EQ (runTool ({ "--tail", "0", "--preset", "Monk Drone", "file.wav" }, out, err), 0)
        << err;
    EXPECT_NE (out.find ("peak:            0.0000"), std::string::npos) << out;

    // A name that is neither a file nor a factory sound fails with status 1.
    EXPECT_EQ (runTool ({ "--preset", "No Such Sound", "none.wav" }, out, err), 1);
    EXPECT_NE (err.find ("cannot find the preset"), std::string::npos) << err;
    previous.setAsCurrentWorkingDirectory();
}

namespace
{
/** Records the MIDI of every call; renders like the plug-in. */
struct RecordingProcessor : Kivo_ChoirAudioProcessor
{
    using Kivo_ChoirAudioProcessor::processBlock;
    // Tracks the largest number of events handed over in a single call and records each event's
    // note number in arrival order. It then renders through the base class, so the audio stays
    // that of the real processor.
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
    {
        largestCall = std::max (largestCall, midi.getNumEvents());
        for (const auto metadata : midi)
            received.push_back (metadata.getMessage().getNoteNumber());
        Kivo_ChoirAudioProcessor::processBlock (buffer, midi);
    }
    int largestCall = 0;
    std::vector<int> received;
};

// Reads both channels and lays them end to end, left then right, which is the layout the reference
// in the next test builds.
std::vector<float> readSamples (const juce::File& wav)
{
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatReader> reader (
        format.createReaderFor (new juce::FileInputStream (wav), true));
    juce::AudioBuffer<float> audio (2, static_cast<int> (reader->lengthInSamples));
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    std::vector<float> samples;
    for (int ch = 0; ch < 2; ++ch)
        samples.insert (samples.end(), audio.getReadPointer (ch),
                        audio.getReadPointer (ch) + audio.getNumSamples());
    return samples;
}
} // namespace

TEST (RenderTool, ManyEventsInOneBlockArriveInPiecesAndSoundTheSame)
{
    // Three and a half calls' worth of notes at one instant, then their note-offs.
    std::vector<render::TimedEvent> events;
    // Three and a half times the per-call limit, so events that share one instant need at least
    // four calls. Note numbers cycle through 24 to 103, so many of them repeat.
    const auto count = render::maxEventsPerCall * 7 / 2;
    for (int i = 0; i < count; ++i)
        events.push_back ({ 0.001, juce::MidiMessage::noteOn (1, 24 + i % 80, 0.8f) });
    for (int i = 0; i < count; ++i)
        events.push_back ({ 0.2, juce::MidiMessage::noteOff (1, 24 + i % 80) });

    TempFolder temp;
    render::Options options;
    options.tailSeconds = 0.3;
    RecordingProcessor pieces;
    // Both processors get seed 7, so their random parts match and the outputs can be compared
    // sample by sample.
    pieces.getEngine().setRandomSeed (7);
    render::Statistics statistics;
    juce::String error;
    render::WavOutput output (temp.file ("pieces.wav"), options.sampleRate, options.bitsPerSample);
    ASSERT_TRUE (render::render (pieces, options, events, output, statistics, error)) << error;
    // The limit is reached in some call and exceeded in none.
    EXPECT_EQ (pieces.largestCall, render::maxEventsPerCall);
    // Every event arrives once and in its original order, even though the events are split across
    // calls.
    ASSERT_EQ (pieces.received.size(), events.size());
    for (size_t i = 0; i < events.size(); ++i)
        ASSERT_EQ (pieces.received[i], events[i].message.getNoteNumber()) << i;

    // The same events, each block's in one buffer.
    Kivo_ChoirAudioProcessor whole;
    whole.getEngine().setRandomSeed (7);
    whole.prepareToPlay (options.sampleRate, options.blockSize);
    std::vector<float> left, right;
    // 0.2 s of notes plus the 0.3 s tail gives 0.5 s, the length render wrote.
    const auto total = static_cast<int> (std::ceil (0.5 * options.sampleRate));
    juce::AudioBuffer<float> buffer (2, options.blockSize);
    size_t next = 0;
    // The reference gives each block every event whose rounded sample position falls inside it,
    // all at offset 0 and in one buffer. Equal output shows that splitting events into pieces
    // changes nothing audible.
    for (int position = 0; position < total; position += options.blockSize)
    {
        const auto n = std::min (options.blockSize, total - position);
        juce::MidiBuffer midi;
        while (next < events.size() &&
               std::llround (events[next].seconds * options.sampleRate) < position + n)
            midi.addEvent (events[next++].message, 0);
        // Shrinks the buffer to the remaining samples for the last block without reallocating.
        buffer.setSize (2, n, false, false, true);
        whole.processBlock (buffer, midi);
        left.insert (left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + n);
        right.insert (right.end(), buffer.getReadPointer (1), buffer.getReadPointer (1) + n);
    }
    // The right channel goes after the left, to match readSamples.
    left.insert (left.end(), right.begin(), right.end());
    EXPECT_TRUE (readSamples (temp.file ("pieces.wav")) == left);
}

TEST (RenderTool, TwoHundredThousandNotesAtOneInstantRenderQuickly)
{
    TempFolder temp;
    juce::MidiMessageSequence notes;
    for (int i = 0; i < 200000; ++i)
        notes.addEvent (juce::MidiMessage::noteOn (1, 30 + i % 60, static_cast<juce::uint8> (90)),
                        0);
    // The single note-off gives the file a length of half a beat.
    notes.addEvent (juce::MidiMessage::noteOff (1, 60), 240);
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (480);
    midi.addTrack (notes);
    {
        juce::FileOutputStream stream (temp.file ("cluster.mid"));
        // Format 0, with everything on one track.
        ASSERT_TRUE (midi.writeTo (stream, 0));
    }

    // Handed over in one MidiBuffer this took minutes (adding to one is linear in its size).
    const auto started = juce::Time::getMillisecondCounterHiRes();
    std::string out, err;
    ASSERT_EQ (runTool ({ "--tail", "0.1", temp.file ("cluster.mid").getFullPathName(),
                          temp.file ("cluster.wav").getFullPathName() },
                        out, err),
               0)
        << err;
    // The timing spans the whole run, including file loading and writing.
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 20000.0);
}

TEST (RenderTool, AMidiFileThatWouldRenderForDaysIsRefusedFirst)
{
    TempFolder temp;
    juce::MidiMessageSequence notes;
    notes.addEvent (juce::MidiMessage::noteOn (1, 60, static_cast<juce::uint8> (90)), 0);
    notes.addEvent (juce::MidiMessage::noteOff (1, 60), 0x0fffff00); // a damaged delta time
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (480);
    midi.addTrack (notes);
    {
        juce::FileOutputStream stream (temp.file ("days.mid"));
        ASSERT_TRUE (midi.writeTo (stream, 0));
    }

    std::string out, err;
    // No --max-length is given, so the default limit applies. The error must name the option that
    // raises the limit, and no WAV may be started.
    EXPECT_EQ (runTool ({ temp.file ("days.mid").getFullPathName(),
                          temp.file ("days.wav").getFullPathName() },
                        out, err),
               1);
    EXPECT_NE (err.find ("--max-length"), std::string::npos) << err;
    EXPECT_FALSE (temp.file ("days.wav").existsAsFile());
}

TEST (RenderTool, BadInputFailsClearlyAndLeavesNoHalfWrittenFile)
{
    TempFolder temp;
    temp.file ("garbage.mid").replaceWithText ("this is not a MIDI file");
    const auto existing = temp.file ("keep.wav");
    // Content that starts like a WAV header plays the part of an earlier render, which the failing
    // runs must leave untouched.
    const juce::String older ("RIFF\x01\x02\x03\x04WAVE an older render");
    existing.replaceWithText (older);

    struct Case
    {
        const char* name;
        juce::StringArray args;
        const char* message;
    };
    // Each case has to fail before any output is written: missing or unreadable input, a missing
    // output folder, an output path that is a folder, and a preset that is missing or is not a
    // saved state.
    const Case cases[] = {
        { "missing MIDI file",
          { temp.file ("nowhere.mid").getFullPathName(), existing.getFullPathName() },
          "cannot find" },
        { "malformed MIDI file",
          { temp.file ("garbage.mid").getFullPathName(), existing.getFullPathName() },
          "not a readable" },
        { "output folder missing",
          { temp.file ("no/such/folder/out.wav").getFullPathName() },
          "does not exist" },
        { "output is a folder", { temp.folder.getFullPathName() }, "is a folder" },
        { "missing preset",
          { "--preset", temp.file ("none.choir").getFullPathName(), existing.getFullPathName() },
          "cannot find the preset" },
        { "preset that is no document",
          { "--preset", temp.file ("garbage.mid").getFullPathName(), existing.getFullPathName() },
          "not a Vozoz preset" },
    };
    for (const auto& c : cases)
    {
        std::string out, err;
        // Any non-zero status passes; the exact code is not checked here.
        EXPECT_NE (runTool (c.args, out, err), 0) << c.name;
        EXPECT_NE (err.find (c.message), std::string::npos) << c.name << ": " << err;
        EXPECT_EQ (existing.loadFileAsString(), older) << c.name;
    }

    // Nothing but the fixtures is left in the folder.
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFiles), 2);
}
