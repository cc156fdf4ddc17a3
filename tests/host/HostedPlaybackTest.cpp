// Notes played through the built VST3 and LV2 binaries: they sing, they sing exactly what
// vozoz-render sings from the same sound, and a sound saved by one format plays the same in the
// other.

#include "host/HostedPlugins.h"
#include "support/ExpectedParameters.h"
#include "support/InitialDocument.h"

#include <gtest/gtest.h>

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

constexpr double chordSeconds = 0.25;
constexpr double tailSeconds = 0.25;
constexpr int chordSamples = static_cast<int> (chordSeconds * sampleRate);
constexpr int renderSamples = static_cast<int> ((chordSeconds + tailSeconds) * sampleRate);

// The sounds here sing at -10 to -15 dBFS RMS while the chord is held; a silent or broken
// voice, filter or gain stage falls far below -40 dBFS.
constexpr float singingRms = 0.01f;

// A C major chord, held and released.
std::vector<host::TimedEvent> chord()
{
    std::vector<host::TimedEvent> events;
    for (const auto note : { 48, 52, 55, 60 })
        events.push_back ({ 0.0, juce::MidiMessage::noteOn (1, note, juce::uint8 { 100 }) });
    for (const auto note : { 48, 52, 55, 60 })
        events.push_back ({ chordSeconds, juce::MidiMessage::noteOff (1, note) });
    return events;
}

// The chord as a MIDI file: 120 beats a minute, so a beat is half a second.
bool writeMidiFile (const std::vector<host::TimedEvent>& events, const juce::File& file)
{
    constexpr int ticksPerBeat = 960;
    constexpr int microsecondsPerBeat = 500000;
    constexpr double ticksPerSecond = ticksPerBeat * 1.0e6 / microsecondsPerBeat;

    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::tempoMetaEvent (microsecondsPerBeat), 0.0);
    for (const auto& event : events)
        track.addEvent (event.message, std::round (event.seconds * ticksPerSecond));
    track.updateMatchedPairs();

    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (ticksPerBeat);
    midi.addTrack (track);
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && midi.writeTo (out);
}

// A sound in which nothing is random: no stereo spread (each voice's random place) and no air
// (the noise). The rest differs from the plug-in's defaults wherever the chord can show it:
// a wrongly restored state sounds different.
juce::MemoryBlock testDocument()
{
    const auto initial = initialDocumentFromSources();
    auto xml = juce::AudioProcessor::getXmlFromBinary (initial.getData(),
                                                       static_cast<int> (initial.getSize()));
    if (xml == nullptr)
        return {};

    xml->setAttribute ("spreadAmount", 0.0);
    xml->setAttribute ("airVolumeGain", 0.0);
    xml->setAttribute ("attackTimeMs", 20.0);
    xml->setAttribute ("releaseTimeMs", 80.0);
    xml->setAttribute ("vowelPosition", 600.0);
    xml->setAttribute ("formantStretch", 1.25);
    xml->setAttribute ("lowCutHz", 90.0);
    xml->setAttribute ("highCutHz", 9000.0);
    xml->setAttribute ("overallVolumeGain", 800.0);
    xml->setAttribute ("detuneAmount", 20.0);
    xml->setAttribute ("tune", 0.25);
    xml->setAttribute ("velocitySensitivityAmount", 0.5);
    // The LFO sweeps the vowel, so the formant filters move while the chord sounds.
    xml->setAttribute ("lfoAmountKnob", 40.0);
    xml->setAttribute ("lfoRate", 7.0);
    xml->setAttribute ("isLfoVowel", 1);
    xml->setAttribute ("voiceType", 2);

    juce::MemoryBlock document;
    juce::AudioProcessor::copyXmlToBinary (*xml, document);
    return document;
}

double documentValue (const juce::MemoryBlock& document, const char* attribute)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (document.getData(),
                                                             static_cast<int> (document.getSize()));
    return xml != nullptr ? xml->getDoubleAttribute (attribute, -1.0) : -1.0;
}

/** Equal documents, or the first setting in which they differ. */
::testing::AssertionResult sameDocument (const juce::MemoryBlock& actual,
                                         const juce::MemoryBlock& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();

    const auto parse = [] (const juce::MemoryBlock& document)
    {
        return juce::AudioProcessor::getXmlFromBinary (document.getData(),
                                                       static_cast<int> (document.getSize()));
    };
    const auto a = parse (actual);
    const auto b = parse (expected);
    if (a == nullptr || b == nullptr)
        return ::testing::AssertionFailure() << "not a state document";
    for (int i = 0; i < std::max (a->getNumAttributes(), b->getNumAttributes()); ++i)
        if (a->getAttributeName (i) != b->getAttributeName (i) ||
            a->getAttributeValue (i) != b->getAttributeValue (i))
            return ::testing::AssertionFailure()
                   << "setting " << i << ": " << a->getAttributeName (i) << "=\""
                   << a->getAttributeValue (i) << "\", not " << b->getAttributeName (i) << "=\""
                   << b->getAttributeValue (i) << "\"";
    return ::testing::AssertionFailure() << "the documents differ outside their settings";
}

/** Every sample finite and below full scale, and each channel's RMS over [from, to) at least
    minimumRms. */
::testing::AssertionResult soundsCleanly (const juce::AudioBuffer<float>& audio, int from, int to,
                                          float minimumRms)
{
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
    {
        for (int i = 0; i < audio.getNumSamples(); ++i)
        {
            const auto x = audio.getSample (ch, i);
            if (! std::isfinite (x) || std::abs (x) >= 1.0f)
                return ::testing::AssertionFailure()
                       << "channel " << ch << " sample " << i << " is " << x;
        }
        const auto rms = audio.getRMSLevel (ch, from, to - from);
        if (rms < minimumRms)
            return ::testing::AssertionFailure()
                   << "channel " << ch << " has an RMS of " << rms << ", below " << minimumRms;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult sameSamples (const juce::AudioBuffer<float>& actual,
                                        const juce::AudioBuffer<float>& expected)
{
    if (actual.getNumChannels() != expected.getNumChannels() ||
        actual.getNumSamples() != expected.getNumSamples())
        return ::testing::AssertionFailure()
               << actual.getNumChannels() << " x " << actual.getNumSamples() << " samples, not "
               << expected.getNumChannels() << " x " << expected.getNumSamples();

    int differing = 0;
    int first = -1;
    float largest = 0.0f;
    for (int ch = 0; ch < actual.getNumChannels(); ++ch)
        for (int i = 0; i < actual.getNumSamples(); ++i)
        {
            const auto a = actual.getSample (ch, i);
            const auto b = expected.getSample (ch, i);
            if (a == b)
                continue;
            ++differing;
            first = first < 0 ? i : std::min (first, i);
            largest = std::max (largest, std::abs (a - b));
        }
    if (differing == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << differing << " samples differ, the first at " << first << ", by up to " << largest;
}

/** A folder of its own for the files a test hands to vozoz-render, removed afterwards. */
struct TemporaryFolder
{
    TemporaryFolder() { folder.createDirectory(); }
    ~TemporaryFolder() { folder.deleteRecursively(); }
    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getNonexistentChildFile ("vozoz-host-test", "", false);
};

/** Renders the chord with the document as preset through the built vozoz-render, in the same
    blocks as play(). */
juce::AudioBuffer<float> renderWithTool (const juce::MemoryBlock& document, juce::String& error)
{
    TemporaryFolder temporary;
    const auto preset = temporary.folder.getChildFile ("sound.choir");
    const auto midi = temporary.folder.getChildFile ("chord.mid");
    const auto wav = temporary.folder.getChildFile ("chord.wav");
    if (! preset.replaceWithData (document.getData(), document.getSize()) ||
        ! writeMidiFile (chord(), midi))
    {
        error = "could not write the preset and the MIDI file into " +
                temporary.folder.getFullPathName();
        return {};
    }

    juce::ChildProcess tool;
    const juce::StringArray command { VOZOZ_RENDER_PATH,
                                      "--sample-rate",
                                      juce::String (sampleRate),
                                      "--block",
                                      juce::String (blockSize),
                                      "--tail",
                                      juce::String (tailSeconds),
                                      "--bits",
                                      "32",
                                      "--preset",
                                      preset.getFullPathName(),
                                      midi.getFullPathName(),
                                      wav.getFullPathName() };
    if (! tool.start (command))
    {
        error = "vozoz-render did not start";
        return {};
    }
    const auto report = tool.readAllProcessOutput();
    if (tool.getExitCode() != 0)
    {
        error = "vozoz-render failed: " + report;
        return {};
    }

    std::unique_ptr<juce::AudioFormatReader> reader (
        juce::WavAudioFormat().createReaderFor (wav.createInputStream().release(), true));
    if (reader == nullptr)
    {
        error = "vozoz-render wrote no readable WAV: " + report;
        return {};
    }
    juce::AudioBuffer<float> audio (static_cast<int> (reader->numChannels),
                                    static_cast<int> (reader->lengthInSamples));
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    return audio;
}

// A host may restore a plug-in's state before it prepares it for playback (as vozoz-render
// does) or after. LV2 has only the second order: JUCE's LV2 wrapper prepares the plug-in when
// the host instantiates it. The order sets where the smoothed high cut, low cut, vowel and
// formant stretch start their first ramp: at 0 when the state came first (the targets of a
// processor that has not rendered yet), at the defaults otherwise. The first 20 ms of sound, and
// what the filters carry from them, differ: compare like with like.
enum class Order
{
    restoreThenPrepare,
    prepareThenRestore
};

/** Restores the document into a new instance of the format and plays the chord through it. */
juce::AudioBuffer<float> playRestored (const host::Format& format,
                                       const juce::MemoryBlock& document, Order order,
                                       juce::String& error)
{
    auto plugin = host::loadPlugin (format, sampleRate, blockSize);
    if (plugin.instance == nullptr)
    {
        error = plugin.error;
        return {};
    }
    if (order == Order::prepareThenRestore)
        plugin.instance->prepareToPlay (sampleRate, blockSize);
    if (! host::restoreDocument (*plugin.instance, format, document))
    {
        error = juce::String ("no state document in what the ") + format.name + " host saved";
        return {};
    }
    if (order == Order::restoreThenPrepare)
        plugin.instance->prepareToPlay (sampleRate, blockSize);
    return host::play (*plugin.instance, chord(), sampleRate, blockSize, renderSamples);
}

// The plain value a host parameter stands for: VST3 carries the skew, LV2 normalises linearly.
double plainValue (const expected::Parameter& want, float normalised, bool isLv2)
{
    const auto start = static_cast<double> (want.start);
    const auto range = static_cast<double> (want.end) - start;
    const auto midProportion = (static_cast<double> (want.midTravelValue) - start) / range;
    const auto skew = isLv2 ? 1.0 : std::log (0.5) / std::log (midProportion);
    return start + range * std::pow (static_cast<double> (normalised), 1.0 / skew);
}

juce::AudioProcessorParameter* parameterNamed (juce::AudioPluginInstance& instance,
                                               const juce::String& name)
{
    for (auto* param : instance.getParameters())
        if (param->getName (100) == name)
            return param;
    return nullptr;
}
} // namespace

class HostedPlayback : public ::testing::TestWithParam<host::Format>
{
};

TEST_P (HostedPlayback, PlaysAChord)
{
    const auto& format = GetParam();
    auto plugin = host::loadPlugin (format, sampleRate, blockSize);
    ASSERT_NE (plugin.instance, nullptr) << plugin.error;
    plugin.instance->prepareToPlay (sampleRate, blockSize);

    const auto audio = host::play (*plugin.instance, chord(), sampleRate, blockSize, renderSamples);

    // The default sound's attack is 200 ms: measure the last 50 ms of the held chord.
    EXPECT_TRUE (soundsCleanly (audio, chordSamples - chordSamples / 5, chordSamples, singingRms));
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedPlayback, ::testing::Values (host::vst3, host::lv2),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST (HostedPlaybackAcrossFormats, BothFormatsSingWhatTheRendererSings)
{
    const auto document = testDocument();
    ASSERT_GT (document.getSize(), 0u);

    juce::String error;
    const auto rendered = renderWithTool (document, error);
    ASSERT_TRUE (error.isEmpty()) << error;
    ASSERT_EQ (rendered.getNumSamples(), renderSamples);
    // Identical silence would prove nothing: the reference sings.
    ASSERT_TRUE (soundsCleanly (rendered, 0, chordSamples, singingRms));

    // The tool and both formats run the same engine code on the same blocks and events; with
    // no random input they agree to the last bit, given the same order of restore and prepare.
    const auto vst3RestoredFirst =
        playRestored (host::vst3, document, Order::restoreThenPrepare, error);
    ASSERT_TRUE (error.isEmpty()) << error;
    EXPECT_TRUE (sameSamples (vst3RestoredFirst, rendered));

    const auto vst3PreparedFirst =
        playRestored (host::vst3, document, Order::prepareThenRestore, error);
    ASSERT_TRUE (error.isEmpty()) << error;
    const auto lv2 = playRestored (host::lv2, document, Order::prepareThenRestore, error);
    ASSERT_TRUE (error.isEmpty()) << error;
    EXPECT_TRUE (soundsCleanly (lv2, 0, chordSamples, singingRms));
    EXPECT_TRUE (sameSamples (lv2, vst3PreparedFirst));
}

struct Transfer
{
    const host::Format* from;
    const host::Format* to;
};

void PrintTo (const Transfer& transfer, std::ostream* out)
{
    *out << transfer.from->name << " to " << transfer.to->name;
}

class HostedStateTransfer : public ::testing::TestWithParam<Transfer>
{
};

TEST_P (HostedStateTransfer, ASoundSavedByOneFormatRestoresInTheOther)
{
    const auto& from = *GetParam().from;
    const auto& to = *GetParam().to;

    // The sound is restored in one format and changed there through the host's parameters.
    auto source = host::loadPlugin (from, sampleRate, blockSize);
    ASSERT_NE (source.instance, nullptr) << source.error;
    ASSERT_TRUE (host::restoreDocument (*source.instance, from, testDocument()));
    source.instance->prepareToPlay (sampleRate, blockSize);

    constexpr float vowelNormalised = 0.25f;   // 200 on the 0..800 axis, linear in both formats
    constexpr float releaseNormalised = 0.05f; // 250 ms of 0..5000, linear in both formats
    auto* vowel = parameterNamed (*source.instance, "Vowel");
    auto* release = parameterNamed (*source.instance, "Release");
    ASSERT_TRUE (vowel != nullptr && release != nullptr);
    vowel->setValueNotifyingHost (vowelNormalised);
    release->setValueNotifyingHost (releaseNormalised);
    juce::MidiBuffer noMidi;
    juce::AudioBuffer<float> silence (2, blockSize);
    source.instance->processBlock (silence, noMidi); // takes the changes to the plug-in

    const auto saved = host::savedDocument (*source.instance, from);
    ASSERT_GT (saved.getSize(), 0u);
    EXPECT_EQ (documentValue (saved, "vowelPosition"), 200.0);
    EXPECT_EQ (documentValue (saved, "releaseTimeMs"), 250.0);

    // The other format restores it: the plug-in holds the same sound, setting for setting, and
    // the host shows the same parameter values.
    auto target = host::loadPlugin (to, sampleRate, blockSize);
    ASSERT_NE (target.instance, nullptr) << target.error;
    target.instance->prepareToPlay (sampleRate, blockSize);
    ASSERT_TRUE (host::restoreDocument (*target.instance, to, saved));
    target.instance->processBlock (silence, noMidi); // the LV2 host learns values as it runs

    EXPECT_TRUE (sameDocument (host::savedDocument (*target.instance, to), saved));
    for (const auto& want : expected::parameters)
    {
        SCOPED_TRACE (want.name);
        const auto* inSource = parameterNamed (*source.instance, want.name);
        const auto* inTarget = parameterNamed (*target.instance, want.name);
        ASSERT_TRUE (inSource != nullptr && inTarget != nullptr);
        EXPECT_NEAR (plainValue (want, inTarget->getValue(), to.isLv2),
                     plainValue (want, inSource->getValue(), from.isLv2),
                     1.0e-4 * static_cast<double> (want.end - want.start));
    }

    // And it sings there as it sings in its own format.
    const auto inTarget =
        host::play (*target.instance, chord(), sampleRate, blockSize, renderSamples);
    juce::String error;
    const auto inSource = playRestored (from, saved, Order::prepareThenRestore, error);
    ASSERT_TRUE (error.isEmpty()) << error;
    ASSERT_TRUE (soundsCleanly (inSource, 0, chordSamples, singingRms));
    EXPECT_TRUE (sameSamples (inTarget, inSource));
}

INSTANTIATE_TEST_SUITE_P (
    Formats, HostedStateTransfer,
    ::testing::Values (Transfer { &host::vst3, &host::lv2 }, Transfer { &host::lv2, &host::vst3 }),
    [] (const auto& testInfo)
    { return std::string (testInfo.param.from->name) + "To" + testInfo.param.to->name; });
