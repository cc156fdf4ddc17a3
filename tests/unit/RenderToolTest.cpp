#include "RenderJob.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
struct TempFolder
{
    TempFolder() { folder.createDirectory(); }
    ~TempFolder() { folder.deleteRecursively(); }
    juce::File file (const char* name) const { return folder.getChildFile (name); }
    juce::File folder = juce::File::createTempFile ("vozoz-render-test");
};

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
    juce::MidiMessageSequence tempo, notes;
    tempo.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0);
    tempo.addEvent (juce::MidiMessage::tempoMetaEvent (1000000), 960);
    notes.addEvent (juce::MidiMessage::noteOn (1, 60, static_cast<juce::uint8> (100)), 0);
    notes.addEvent (juce::MidiMessage::noteOff (1, 60), 1440);

    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (480);
    midi.addTrack (tempo);
    midi.addTrack (notes);
    juce::FileOutputStream stream (file);
    ASSERT_TRUE (midi.writeTo (stream, 1));
}
} // namespace

TEST (RenderTool, ParsesItsOptions)
{
    juce::String error;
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

    const juce::StringArray bad[] = {
        {},
        { "a.mid", "b.mid", "c.wav" },
        { "--bits", "8", "out.wav" },
        { "--block", "0", "out.wav" },
        { "--sample-rate", "-48000", "out.wav" },
        { "--tail", "nan", "out.wav" },
        { "--volume", "3", "out.wav" },
        { "out.wav", "--tail" },
    };
    for (const auto& args : bad)
    {
        error.clear();
        EXPECT_FALSE (render::parseArguments (args, error).has_value())
            << args.joinIntoString (" ");
        EXPECT_TRUE (error.isNotEmpty());
    }
}

TEST (RenderTool, HonoursTheTempoMapOfATypeOneFile)
{
    TempFolder temp;
    writeTempoMapFile (temp.file ("tempo.mid"));

    std::vector<render::TimedEvent> events;
    juce::String error;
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
        EXPECT_EQ (reader->lengthInSamples,
                   static_cast<juce::int64> (std::ceil (2.5 * reader->sampleRate)));

        juce::AudioBuffer<float> audio (2, static_cast<int> (reader->lengthInSamples));
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
        EXPECT_GT (audio.getMagnitude (0, audio.getNumSamples()), 0.01f);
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
    EXPECT_GT (temp.file ("demo.wav").getSize(), 48000 * 8 * 8);
}

TEST (RenderTool, AppliesAPresetBeforeRendering)
{
    TempFolder temp;
    Kivo_ChoirAudioProcessor source;
    source.getParameterAt (vozoz::params::overallVol)
        .setValueNotifyingHost (0.0f); // a silent preset
    juce::MemoryBlock preset;
    source.getStateInformation (preset);
    temp.file ("silent.choir").replaceWithData (preset.getData(), preset.getSize());

    std::string out, err;
    ASSERT_EQ (runTool ({ "--tail", "0", "--preset", temp.file ("silent.choir").getFullPathName(),
                          temp.file ("quiet.wav").getFullPathName() },
                        out, err),
               0)
        << err;
    EXPECT_NE (out.find ("peak:            0.0000"), std::string::npos) << out;
}

TEST (RenderTool, BadInputFailsClearlyAndLeavesNoHalfWrittenFile)
{
    TempFolder temp;
    temp.file ("garbage.mid").replaceWithText ("this is not a MIDI file");
    const auto existing = temp.file ("keep.wav");
    existing.replaceWithText ("an older render");

    struct Case
    {
        const char* name;
        juce::StringArray args;
        const char* message;
    };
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
          "cannot read the preset" },
        { "preset that is no document",
          { "--preset", temp.file ("garbage.mid").getFullPathName(), existing.getFullPathName() },
          "not a Vozoz preset" },
    };
    for (const auto& c : cases)
    {
        std::string out, err;
        EXPECT_NE (runTool (c.args, out, err), 0) << c.name;
        EXPECT_NE (err.find (c.message), std::string::npos) << c.name << ": " << err;
        EXPECT_EQ (existing.loadFileAsString(), "an older render") << c.name;
    }

    // Nothing but the fixtures is left in the folder.
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFiles), 2);
}
