#include "processor/Kivo_ChoirAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
using Set = juce::AudioChannelSet;

juce::AudioProcessor::BusesLayout outputLayout (const Set& output)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.outputBuses.add (output);
    return layout;
}

void fillWithNoise (juce::AudioBuffer<float>& buffer)
{
    juce::Random random (42);
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);
}
} // namespace

TEST (Processor, HostAnswers)
{
    Kivo_ChoirAudioProcessor p;
    EXPECT_EQ (p.getName(), "Vozoz");
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_FALSE (p.isMidiEffect());
    EXPECT_DOUBLE_EQ (p.getTailLengthSeconds(), 5.5);
    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    p.setCurrentProgram (3);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_TRUE (p.getProgramName (0).isEmpty());
    p.changeProgramName (0, "x");
    EXPECT_TRUE (p.getProgramName (0).isEmpty());
    EXPECT_EQ (p.getLatencySamples(), 0);
    EXPECT_EQ (p.getBypassParameter(), nullptr);
}

TEST (Processor, HasOneStereoOutputBusNamedOutputAndNoInput)
{
    Kivo_ChoirAudioProcessor p;
    EXPECT_EQ (p.getBusCount (true), 0);
    ASSERT_EQ (p.getBusCount (false), 1);
    const auto* bus = p.getBus (false, 0);
    EXPECT_EQ (bus->getName(), "Output");
    EXPECT_TRUE (bus->isEnabledByDefault());
    EXPECT_EQ (bus->getCurrentLayout(), Set::stereo());
}

TEST (Processor, AcceptsMonoAndStereoOutputsOnly)
{
    Kivo_ChoirAudioProcessor p;
    const std::pair<Set, bool> cases[] = {
        { Set::mono(), true },          { Set::stereo(), true },    { Set::create5point1(), false },
        { Set::quadraphonic(), false }, { Set::disabled(), false },
    };
    for (const auto& [set, accepted] : cases)
    {
        EXPECT_EQ (p.checkBusesLayoutSupported (outputLayout (set)), accepted)
            << set.getDescription();
    }

    EXPECT_TRUE (p.setBusesLayout (outputLayout (Set::mono())));
    EXPECT_EQ (p.getTotalNumOutputChannels(), 1);
    EXPECT_FALSE (p.setBusesLayout (outputLayout (Set::create5point1())));
    EXPECT_EQ (p.getTotalNumOutputChannels(), 1);
}

TEST (Processor, RendersSilenceIntoEveryChannelItHasWhenNoNotePlays)
{
    for (const int channels : { 1, 2, 4 })
    {
        Kivo_ChoirAudioProcessor p;
        p.setBusesLayout (outputLayout (channels == 1 ? Set::mono() : Set::stereo()));
        p.prepareToPlay (48000.0, 256);

        juce::AudioBuffer<float> buffer (channels, 256);
        fillWithNoise (buffer);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 0);
        p.processBlock (buffer, midi);

        for (int ch = 0; ch < channels; ++ch)
            EXPECT_EQ (buffer.findMinMax (ch, 0, 256), juce::Range<float> (0.0f, 0.0f)) << channels;
    }
}

TEST (Processor, PlainSettingsStartAtTheirDefaults)
{
    Kivo_ChoirAudioProcessor p;
    const std::pair<float, float> floats[] = {
        { p.tune, 0.0f },
        { p.velocitySensitivityAmount, 0.0f },
        { p.mwVowelAmt, 0.0f },
        { p.mwLfoAmt, 0.0f },
        { p.atVowelAmt, 0.0f },
        { p.atLfoAmt, 0.0f },
        { p.lfoPhase, 0.0f },
        { p.lfoEnvDelayTimeMs, 400.0f },
        { p.lfoEnvAttackTimeMs, 200.0f },
        { p.lfoEnvReleaseTimeMs, 1000.0f },
        { p.modWheelValue, 0.0f },
        { p.aftertouchValue, 0.0f },
        { p.pitchBendValue, 0.0f },
        { p.attackMs, 200.0f },
        { p.releaseMs, 1500.0f },
        { p.oscLevel, 1.0f },
        { p.airLevel, 0.0f },
        { p.detuneDepth, 0.01f },
        { p.spreadDepth, 0.0f },
    };
    for (size_t i = 0; i < std::size (floats); ++i)
        EXPECT_FLOAT_EQ (floats[i].first, floats[i].second) << "float setting " << i;

    const std::pair<int, int> ints[] = {
        { p.unisonVoicesNum, 9 },
        { p.pbRange, 2 },
        { p.pbFormantRange, 0 },
        { p.modSourceSelection, 1 },
        { p.MwDestSelection, 1 },
        { p.AtDestSelection, 1 },
        { p.velDestSelection, 1 },
        { p.PbDestSelection, 1 },
        { p.vowelAmountMultuplier, 2 },
        { p.formantAmountMultiplier, 2 },
        { p.voiceType, 1 },
        { p.panSide, 1 },
        { p.isMonoMode, 0 },
    };
    for (size_t i = 0; i < std::size (ints); ++i)
        EXPECT_EQ (ints[i].first, ints[i].second) << "int setting " << i;

    const std::pair<bool, bool> bools[] = {
        { p.isGlideLegato, false },
        { p.isLfoEnv, false },
        { p.isLfoPitch, true },
        { p.isLfoVowel, false },
        { p.isLfoFormant, false },
        { p.releaseAllPending, false },
        { p.lfoEnvRestartPending, false },
        { p.isClipping, false },
        { p.isStateRestored, false },
        { p.lfoKeyReset, false },
    };
    for (size_t i = 0; i < std::size (bools); ++i)
        EXPECT_EQ (bools[i].first, bools[i].second) << "bool setting " << i;

    for (int point = 0; point < 5; ++point)
        EXPECT_EQ (p.vowelOrder[static_cast<size_t> (point)].load(), point);
    EXPECT_TRUE (p.getLastSavedPresetName().isEmpty());
}

TEST (Processor, PitchBendRangeIsKeptWithinZeroToTwelve)
{
    Kivo_ChoirAudioProcessor p;
    const std::pair<int, int> cases[] = { { 7, 7 }, { 0, 0 }, { 12, 12 }, { 13, 12 }, { -1, 0 } };
    for (const auto& [written, stored] : cases)
    {
        p.setPbRange (written);
        EXPECT_EQ (p.pbRange.load(), stored) << written;
    }
}

TEST (Processor, HeadlessInstanceOffersNoEditor)
{
    Kivo_ChoirAudioProcessor p;
    EXPECT_FALSE (p.hasEditor());
    EXPECT_EQ (p.createEditor(), nullptr);
}
