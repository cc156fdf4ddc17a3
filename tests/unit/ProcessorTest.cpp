/*
 * Unit tests pin down what the choir processor reports to a host, which output layouts it accepts,
 * and that it renders silence when no note plays. They also check the starting values of its plain
 * settings and how BlockSettings::loadFrom cleans damaged ChoirSettings values before the renderer
 * reads them. Each test builds its own processor or settings object, so no state carries from one
 * test to the next.
 */
#include "engine/BlockSettings.h"
#include "processor/Kivo_ChoirAudioProcessor.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using Set = juce::AudioChannelSet;

// Builds a layout with no input bus and one output bus of the given set, so
// checkBusesLayoutSupported judges only the output format.
juce::AudioProcessor::BusesLayout outputLayout (const Set& output)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.outputBuses.add (output);
    return layout;
}

// Fills every channel with values in [-1, 1) from a fixed seed, so a buffer that comes back all
// zero shows the processor wrote over it rather than leaving it as it was.
void fillWithNoise (juce::AudioBuffer<float>& buffer)
{
    juce::Random random (42);
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);
}
} // namespace

// Checks the fixed answers a host asks for: MIDI in but not out, a 5.5 s tail, no latency, no
// bypass parameter, and a single program whose index and name ignore writes.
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
    // Only program 0 exists, so selecting 3 must leave the current program at 0.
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
    // Mono and stereo are accepted; any wider set, and a disabled bus, is refused.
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
    // A refused layout must leave the mono layout applied just before, so the channel count stays
    // 1.
    EXPECT_FALSE (p.setBusesLayout (outputLayout (Set::create5point1())));
    EXPECT_EQ (p.getTotalNumOutputChannels(), 1);
}

TEST (Processor, RendersSilenceIntoEveryChannelItHasWhenNoNotePlays)
{
    // The 4-channel case asks for a stereo bus but passes a buffer twice as wide, so channels
    // beyond the bus must be cleared too.
    for (const int channels : { 1, 2, 4 })
    {
        Kivo_ChoirAudioProcessor p;
        p.setBusesLayout (outputLayout (channels == 1 ? Set::mono() : Set::stereo()));
        p.prepareToPlay (48000.0, 256);

        juce::AudioBuffer<float> buffer (channels, 256);
        fillWithNoise (buffer);
        juce::MidiBuffer midi;
        // Controller 7 on channel 1 is MIDI that is not a note, so it must not start any sound.
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 0);
        p.processBlock (buffer, midi);

        // A min/max range of (0, 0) means every sample in the channel is exactly zero, not merely
        // quiet.
        for (int ch = 0; ch < channels; ++ch)
            EXPECT_EQ (buffer.findMinMax (ch, 0, 256), juce::Range<float> (0.0f, 0.0f)) << channels;
    }
}

namespace
{
/** A member's name, its value and the default it should have. */
template <typename T>
struct Row
{
    // Printed with a failing expectation, so the row that broke is named.
    const char* name;
    // Read from the processor when the table is built, so it holds the value right after
    // construction.
    T value;
    T expected;
};
} // namespace

TEST (Processor, PlainSettingsStartAtTheirDefaults)
{
    // Every row is read right after construction, before prepareToPlay or any state restore.
    Kivo_ChoirAudioProcessor p;
    const Row<float> floats[] = {
        { "tune", p.tune, 0.0f },
        { "velocitySensitivityAmount", p.velocitySensitivityAmount, 0.0f },
        { "mwVowelAmt", p.mwVowelAmt, 0.0f },
        { "mwLfoAmt", p.mwLfoAmt, 0.0f },
        { "atVowelAmt", p.atVowelAmt, 0.0f },
        { "atLfoAmt", p.atLfoAmt, 0.0f },
        { "lfoPhase", p.lfoPhase, 0.0f },
        { "lfoEnvDelayTimeMs", p.lfoEnvDelayTimeMs, 400.0f },
        { "lfoEnvAttackTimeMs", p.lfoEnvAttackTimeMs, 200.0f },
        { "lfoEnvReleaseTimeMs", p.lfoEnvReleaseTimeMs, 1000.0f },
        { "modWheelValue", p.modWheelValue, 0.0f },
        { "aftertouchValue", p.aftertouchValue, 0.0f },
        { "pitchBendValue", p.pitchBendValue, 0.0f },
        { "attackMs", p.attackMs, 200.0f },
        { "releaseMs", p.releaseMs, 1500.0f },
        { "oscLevel", p.oscLevel, 1.0f },
        { "airLevel", p.airLevel, 0.0f },
        { "detuneDepth", p.detuneDepth, 0.01f },
        { "spreadDepth", p.spreadDepth, 0.0f },
    };
    // Floats are compared within a few units in the last place, which matters for values such as
    // 0.01f that binary cannot hold exactly.
    for (const auto& row : floats)
        EXPECT_FLOAT_EQ (row.value, row.expected) << row.name;

    const Row<int> ints[] = {
        { "unisonVoicesNum", p.unisonVoicesNum, 9 },
        { "pbRange", p.pbRange, 2 },
        { "pbFormantRange", p.pbFormantRange, 0 },
        { "modSourceSelection", p.modSourceSelection, 1 },
        { "MwDestSelection", p.MwDestSelection, 1 },
        { "AtDestSelection", p.AtDestSelection, 1 },
        { "velDestSelection", p.velDestSelection, 1 },
        { "PbDestSelection", p.PbDestSelection, 1 },
        { "vowelAmountMultuplier", p.vowelAmountMultuplier, 2 },
        { "formantAmountMultiplier", p.formantAmountMultiplier, 2 },
        { "voiceType", p.voiceType, 1 },
        { "panSide", p.panSide, 1 },
        { "isMonoMode", p.isMonoMode, 0 },
    };
    for (const auto& row : ints)
        EXPECT_EQ (row.value, row.expected) << row.name;

    const Row<bool> bools[] = {
        { "isGlideLegato", p.isGlideLegato, false },
        { "isLfoEnv", p.isLfoEnv, false },
        { "isLfoPitch", p.isLfoPitch, true },
        { "isLfoVowel", p.isLfoVowel, false },
        { "isLfoFormant", p.isLfoFormant, false },
        { "releaseAllPending", p.releaseAllPending, false },
        { "releaseAllRequested", p.releaseAllRequested, false },
        { "smootherSnapRequested", p.smootherSnapRequested, false },
        { "lfoEnvRestartPending", p.lfoEnvRestartPending, false },
        { "isClipping", p.isClipping, false },
        { "isStateRestored", p.isStateRestored, false },
        { "lfoKeyReset", p.lfoKeyReset, false },
    };
    for (const auto& row : bools)
        EXPECT_EQ (row.value, row.expected) << row.name;

    // The vowel order starts as the identity mapping 0, 1, 2, 3, 4 across the five points.
    for (int point = 0; point < 5; ++point)
        EXPECT_EQ (p.vowelOrder[static_cast<size_t> (point)].load(), point);
    EXPECT_TRUE (p.getLastSavedPresetName().isEmpty());
}

namespace
{
/** A value stored in a plain setting and what the renderer's copy of it should be. */
template <typename T>
struct SanitisingCase
{
    const char* what;
    // Pointer to the atomic ChoirSettings member that receives the damaged value.
    std::atomic<T> ChoirSettings::*stored;
    // Pointer to the plain BlockSettings member that loadFrom fills, where the cleaned copy is
    // read.
    T BlockSettings::*taken;
    T value;
    T expected;
};

// Stores one value in a fresh ChoirSettings, so every other setting keeps its default. It then
// copies through loadFrom and compares one member, so each case tests a single clamp.
template <typename T>
void expectTaken (const SanitisingCase<T>& c)
{
    ChoirSettings settings;
    (settings.*c.stored).store (c.value);
    BlockSettings block;
    block.loadFrom (settings);
    EXPECT_EQ (block.*c.taken, c.expected) << c.what;
}
} // namespace

TEST (Processor, DamagedPlainSettingsReachTheRendererMadeSafe)
{
    // A damaged state document can store any number in a plain setting.
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    constexpr auto inf = std::numeric_limits<float>::infinity();
    using S = ChoirSettings;
    using B = BlockSettings;

    // NaN and -inf give 0 for amounts and times, while other out-of-range values clamp to a bound.
    // The phase wraps into [0, 2048): -1 gives 2047, and 4096.5 minus two times 2048 gives 0.5.
    const SanitisingCase<float> floats[] = {
        { "tune NaN", &S::tune, &B::tune, nan, 0.0f },
        { "tune beyond", &S::tune, &B::tune, 5.0f, 1.0f },
        { "wheel amount -inf", &S::mwVowelAmt, &B::mwVowelAmt, -inf, 0.0f },
        { "velocity amount below", &S::velocitySensitivityAmount, &B::velocitySensitivityAmount,
          -0.5f, 0.0f },
        // A time that is no number counts as none, not as the default.
        { "delay NaN", &S::lfoEnvDelayTimeMs, &B::lfoEnvDelayTimeMs, nan, 0.0f },
        { "release beyond", &S::lfoEnvReleaseTimeMs, &B::lfoEnvReleaseTimeMs, 1.0e9f, 600000.0f },
        { "attack negative", &S::lfoEnvAttackTimeMs, &B::lfoEnvAttackTimeMs, -5.0f, 0.0f },
        { "phase below", &S::lfoPhase, &B::lfoPhase, -1.0f, 2047.0f },
        { "phase beyond", &S::lfoPhase, &B::lfoPhase, 4096.5f, 0.5f },
        { "phase NaN", &S::lfoPhase, &B::lfoPhase, nan, 0.0f },
    };
    for (const auto& c : floats)
        expectTaken (c);

    // The voice count is held to 1..9, the formant bend range to at most 24, and the multipliers
    // to 1..4. Negative ranges and voice types become 0.
    const SanitisingCase<int> ints[] = {
        { "voice mode 0", &S::unisonVoicesNum, &B::unisonVoicesNum, 0, 1 },
        { "voice mode 42", &S::unisonVoicesNum, &B::unisonVoicesNum, 42, 9 },
        { "formant bend range", &S::pbFormantRange, &B::pbFormantRange, 30, 24 },
        { "pitch bend range", &S::pbRange, &B::pbRange, -1, 0 },
        { "voice type", &S::voiceType, &B::voiceType, -3, 0 },
        { "vowel multiplier", &S::vowelAmountMultuplier, &B::vowelAmountMultuplier, 0, 1 },
        { "formant multiplier", &S::formantAmountMultiplier, &B::formantAmountMultiplier, 9, 4 },
    };
    for (const auto& c : ints)
        expectTaken (c);

    // The envelopes read the times grouped; the vowel order is clamped to the table's slots.
    ChoirSettings settings;
    // The NaN delay becomes 0 and the 12 ms attack passes through. The release was never written,
    // so it keeps its 1000 ms default.
    settings.lfoEnvDelayTimeMs = nan;
    settings.lfoEnvAttackTimeMs = 12.0f;
    // Slot value 7 is past the last of five table slots, so loadFrom clamps it to 4.
    settings.vowelOrder[2] = 7;
    BlockSettings block;
    block.loadFrom (settings);
    EXPECT_EQ (block.lfoEnvelopeTimes.delayMs, 0.0f);
    EXPECT_EQ (block.lfoEnvelopeTimes.attackMs, 12.0f);
    EXPECT_EQ (block.lfoEnvelopeTimes.releaseMs, 1000.0f);
    EXPECT_EQ (block.vowelOrder[2], 4);
}

// setPbRange clamps to [0, 12]: 13 stores 12, -1 stores 0, and values in range pass through
// unchanged. All cases share one processor, so each write must replace the one before it.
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

// A processor built with no UI reports no editor, and createEditor returns null.
TEST (Processor, HeadlessInstanceOffersNoEditor)
{
    Kivo_ChoirAudioProcessor p;
    EXPECT_FALSE (p.hasEditor());
    EXPECT_EQ (p.createEditor(), nullptr);
}
