// Loads the built plug-in binaries through JUCE's own VST3 and LV2 hosting, as a host would.

#include "host/HostedPlugins.h"
#include "support/ExpectedParameters.h"

#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>
#include <map>

namespace
{
class HostedPlugin : public ::testing::TestWithParam<host::Format>
{
protected:
    void SetUp() override
    {
        auto loaded = host::loadPlugin (GetParam(), sampleRate, blockSize);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a null
        // instance; the message carries the loader's reason.
        ASSERT_NE (loaded.instance, nullptr) << loaded.error;
        description = loaded.description;
        instance = std::move (loaded.instance);
    }

    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};

// Builds a layout with a single output bus and no input buses, matching an instrument that reports
// no input channels.
juce::AudioProcessor::BusesLayout outputLayout (const juce::AudioChannelSet& output)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.outputBuses.add (output);
    return layout;
}
} // namespace

TEST_P (HostedPlugin, IsAnInstrumentNamedVozoz)
{
    EXPECT_EQ (description.name, "Vozoz");
    EXPECT_TRUE (description.isInstrument);
    EXPECT_EQ (description.numInputChannels, 0);
    EXPECT_EQ (description.numOutputChannels, 2);
    EXPECT_EQ (instance->getName(), "Vozoz");
    EXPECT_TRUE (instance->acceptsMidi());
    EXPECT_FALSE (instance->producesMidi());
}

TEST_P (HostedPlugin, ShowsTheFifteenParametersWithTheirNamesAndDefaults)
{
    // One block is run before values are read because JUCE's LV2 host learns parameter values only
    // as the plug-in runs.
    instance->prepareToPlay (sampleRate, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    instance->processBlock (buffer, midi);

    const auto& params = instance->getParameters();
    const auto numOwn = static_cast<int> (expected::parameters.size());

    // What a wrapper adds to ours (VST3's hidden MIDI controller slots, a bypass switch) must
    // not show up as automatable sound parameters.
    std::map<juce::String, juce::AudioProcessorParameter*> byName;
    for (auto* param : params)
    {
        // Names are read at up to 100 characters; a repeated name overwrites the earlier entry, so
        // the count check below can only see 0 or 1.
        byName[param->getName (100)] = param;
        const bool isOwn =
            std::any_of (expected::parameters.begin(), expected::parameters.end(),
                         [&] (const auto& p) { return param->getName (100) == p.name; });
        EXPECT_TRUE (isOwn || ! param->isAutomatable() || param->getName (100) == "Bypass")
            << param->getName (100);
    }

    for (int i = 0; i < numOwn; ++i)
    {
        const auto& want = expected::parameters[static_cast<size_t> (i)];
        SCOPED_TRACE (want.id);
        ASSERT_EQ (byName.count (want.name), 1u);
        const auto* param = byName[want.name];

        // JUCE's LV2 host lists parameters by name, so only the VST3 index order is expected to
        // match the expected list.
        if (! GetParam().isLv2)
        {
            EXPECT_EQ (param->getParameterIndex(), i);
        }

        // Hosts speak normalised values; the skew follows from the value at mid-travel.
        const auto midProportion = (want.midTravelValue - want.start) / (want.end - want.start);
        // Example: if the mid-travel value sits a quarter of the way along the range, skew = log
        // 0.5 / log 0.25 = 0.5, and a default at that same quarter normalises to 0.25^0.5 = 0.5.
        // LV2 carries no skew, so its normalised value is the plain linear proportion.
        const auto skew = GetParam().isLv2
                              ? 1.0
                              : std::log (0.5) / std::log (static_cast<double> (midProportion));
        const auto proportion = (want.defaultValue - want.start) / (want.end - want.start);
        const auto wantNormalised =
            static_cast<float> (std::pow (static_cast<double> (proportion), skew));
        EXPECT_NEAR (param->getValue(), wantNormalised, 1.0e-4f);
        if (! GetParam().isLv2)
        {
            EXPECT_NEAR (param->getDefaultValue(), wantNormalised, 1.0e-4f);
        }
    }
}

// keys.at below throws for any parameter id missing from this map, which fails the test.
TEST_P (HostedPlugin, ReadsBackTheValuesOfARestoredState)
{
    // Each parameter's key in the state document, as a project file holds it.
    const std::map<juce::String, const char*> keys {
        { "overallVol", "overallVolumeGain" },
        { "vowelPos", "vowelPosition" },
        { "lfoRate", "lfoRate" },
        { "lfoAmount", "lfoAmountKnob" },
        { "lfoKbReset", "isLfoKbReset" },
        { "formantStretch", "formantStretch" },
        { "glide", "glideTimeMs" },
        { "lowCut", "lowCutHz" },
        { "highCut", "highCutHz" },
        { "detune", "detuneAmount" },
        { "spread", "spreadAmount" },
        { "attack", "attackTimeMs" },
        { "release", "releaseTimeMs" },
        { "air", "airVolumeGain" },
        { "oscVol", "oscVolumeGain" },
    };
    std::map<juce::String, juce::AudioProcessorParameter*> byName;
    for (auto* param : instance->getParameters())
        byName[param->getName (100)] = param;

    instance->prepareToPlay (sampleRate, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;

    // The host has moved everything to mid-travel, then reopens a project in which every
    // parameter sits at the end of its range (normalised 1 in either format, skewed or not).
    for (const auto& want : expected::parameters)
        byName[want.name]->setValueNotifyingHost (0.5f);
    // Runs a block so the plug-in takes up the mid-travel values; a restore that changed nothing
    // would then read back 0.5 instead of 1.
    instance->processBlock (buffer, midi);

    juce::XmlElement atEnds ("KivoChoirState");
    for (const auto& want : expected::parameters)
        atEnds.setAttribute (keys.at (want.id), static_cast<double> (want.end));
    juce::MemoryBlock document;
    juce::AudioProcessor::copyXmlToBinary (atEnds, document);
    // The document takes the place of the plug-in's own document inside the instance's current
    // saved state; the assert stops the test when no document is found there.
    ASSERT_TRUE (host::restoreDocument (*instance, GetParam(), document));
    instance->processBlock (buffer, midi); // an LV2 host learns values as the plug-in runs

    for (const auto& want : expected::parameters)
        EXPECT_NEAR (byName[want.name]->getValue(), 1.0f, 1.0e-4f) << want.id;
}

TEST_P (HostedPlugin, AcceptsTheOutputLayoutsItSupports)
{
    EXPECT_TRUE (
        instance->checkBusesLayoutSupported (outputLayout (juce::AudioChannelSet::stereo())));
    // Mono is expected to be refused only under LV2, whose host keeps the plug-in's fixed stereo
    // port set.
    EXPECT_EQ (instance->checkBusesLayoutSupported (outputLayout (juce::AudioChannelSet::mono())),
               ! GetParam().isLv2);
    EXPECT_FALSE (instance->checkBusesLayoutSupported (
        outputLayout (juce::AudioChannelSet::create5point1())));
}

TEST_P (HostedPlugin, RendersASilentBlock)
{
    instance->prepareToPlay (sampleRate, blockSize);
    // The buffer is sized from what the instance reports, and the assert below checks that this is
    // 2.
    juce::AudioBuffer<float> buffer (instance->getTotalNumOutputChannels(), blockSize);
    buffer.clear();
    // A nonzero sample is planted in every channel, so the test fails unless processBlock
    // overwrites its output. With no MIDI events, the output must be pure silence.
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        buffer.setSample (ch, 7, 0.5f);

    juce::MidiBuffer midi;
    instance->processBlock (buffer, midi);

    ASSERT_EQ (buffer.getNumChannels(), 2);
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        EXPECT_EQ (buffer.getMagnitude (ch, 0, blockSize), 0.0f);
    // Pairs with prepareToPlay at the start of this test.
    instance->releaseResources();
}

// Test names take the format's name, so each test appears once per format, ending in VST3 or LV2.
INSTANTIATE_TEST_SUITE_P (Formats, HostedPlugin, ::testing::Values (host::vst3, host::lv2),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });
