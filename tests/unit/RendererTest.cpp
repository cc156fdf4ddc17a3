/*
 * Checks the processor's audio and modulation through ProcessorHarness, which sends MIDI to the
 * processor one block at a time and keeps what it renders in the left and right sample vectors.
 * The Renderer tests cover silence, volume, clipping, bus layout, block sizes, smoothing and voice
 * restarts. The Modulation tests trace how the wheel, aftertouch, pitch bend and LFO move the
 * vowel index and the voice frequencies, and Robustness renders with damaged settings. Each
 * harness call advances the processor, so the order of set, render and check in a test is the
 * timeline the processor sees.
 */
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

using H = ProcessorHarness;
using params::Index;

TEST (Renderer, IdleProcessorIsExactlySilentAndSilentAgainAfterTheRelease)
{
    H h;
    // A short release, so the voice has died away within the 0.1 s rendered after the note-off.
    h.setParameter (Index::release, 10.0f);
    h.renderSeconds (0.05);
    // The peak must be exactly zero, not merely small: an idle processor adds nothing.
    EXPECT_EQ (h.peak(), 0.0f);

    h.render ({ H::on (60) });
    h.renderSeconds (0.1);
    EXPECT_GT (h.peak(), 0.01f);
    h.render ({ H::off (60) });
    h.renderSeconds (0.1);

    // Emptying the recorded channels makes peak() judge only the samples rendered after this
    // point.
    h.left.clear();
    h.right.clear();
    h.renderSeconds (0.05);
    EXPECT_EQ (h.peak(), 0.0f);
}

TEST (Renderer, ANoteSoundsInBothChannelsAndStaysFinite)
{
    H h;
    // With full spread, the left and right recordings must differ.
    h.setParameter (Index::spread, 100.0f);
    h.render ({ H::on (48), H::on (55), H::on (60), H::on (64) });
    h.renderSeconds (0.5);
    EXPECT_TRUE (h.allFinite());
    EXPECT_GT (h.peak(), 0.05f);
    // Four chord notes at once must stay below 4, so nothing runs away.
    EXPECT_LT (h.peak(), 4.0f);
    EXPECT_NE (h.left, h.right);
}

TEST (Renderer, OutputVolumeZeroIsSilence)
{
    H h;
    h.setParameter (Index::overallVol, 0.0f);
    h.render ({ H::on (60) });
    h.renderSeconds (0.2);
    EXPECT_EQ (h.peak(), 0.0f);
    // The voice is still active, so the silence comes from the output volume and not from a
    // dropped note.
    EXPECT_TRUE (h.processor.getEngine().getVoices()[0].isActive());
}

TEST (Renderer, ClipIndicatorFollowsTheSoftClipper)
{
    H h (48000.0, 64);
    // Eight unison voices with no detune, on a low note with an instant attack, push the output
    // into the soft clipper.
    h.processor.unisonVoicesNum = 8;
    h.setParameter (Index::detune, 0.0f);
    h.setParameter (Index::attack, 0.0f);
    h.render ({ H::on (40) });
    h.renderSeconds (0.01);
    EXPECT_TRUE (h.processor.isClipping.load());

    // Quiet again: the lamp stays on for 1/30 s and then goes out.
    h.setParameter (Index::oscVol, 50.0f);
    h.render();
    EXPECT_TRUE (h.processor.isClipping.load());
    h.renderSeconds (0.04);
    EXPECT_FALSE (h.processor.isClipping.load());
}

TEST (Renderer, ModeFlagFollowsTheVoiceModeFromTheNextBlock)
{
    H h;
    // Mode 9 reads as not mono, while 1, 2 and 8 all count as mono; each new mode shows after one
    // rendered block.
    for (const auto& [mode, mono] : { std::pair { 9, 0 }, { 1, 1 }, { 2, 1 }, { 8, 1 }, { 9, 0 } })
    {
        h.processor.unisonVoicesNum = mode;
        h.render();
        EXPECT_EQ (h.processor.isMonoMode.load(), mono) << mode;
    }
}

TEST (Renderer, MonoOutputGetsTheMeanOfBothChannels)
{
    // Two instances with the same generator seed render the same sound.
    H stereo, mono;
    for (auto* h : { &stereo, &mono })
    {
        h->setParameter (Index::spread, 100.0f);
        h->setParameter (Index::air, 300.0f);
    }
    // Only this instance gets a one-channel output bus.
    mono.processor.setBusesLayout ({ {}, { juce::AudioChannelSet::mono() } });

    juce::MidiBuffer midi;
    midi.addEvent (H::on (60), 0);
    midi.addEvent (H::on (67), 0);
    juce::AudioBuffer<float> two (2, 256), one (1, 256);
    for (int b = 0; b < 10; ++b)
    {
        stereo.processor.processBlock (two, midi);
        mono.processor.processBlock (one, midi);
        // The notes go in with the first block only; every later block gets empty MIDI.
        midi.clear();
        // Checking block by block reports the block and sample where a difference starts.
        for (int i = 0; i < 256; ++i)
            ASSERT_FLOAT_EQ (one.getSample (0, i),
                             0.5f * (two.getSample (0, i) + two.getSample (1, i)))
                << b << " " << i;
    }
    // The last block must not be silent, or the comparison above would prove nothing.
    EXPECT_GT (one.getMagnitude (0, 0, 256), 0.0f);
}

TEST (Renderer, BlocksLargerThanPreparedAndEmptyBlocksAreHandled)
{
    // Prepared for 64-sample blocks; the renders below send a block of 1000, then an empty block,
    // then a normal one.
    H h (48000.0, 64);
    h.render ({ H::on (60) });
    h.render ({}, 1000);
    h.render ({}, 0);
    h.render ({}, 64);
    EXPECT_TRUE (h.allFinite());
    EXPECT_GT (h.peak(), 0.0f);
}

TEST (Renderer, ParameterSmoothersStartAtTheirDefaultsWithoutARestoredState)
{
    for (const bool restored : { false, true })
    {
        Kivo_ChoirAudioProcessor p;
        // The two runs differ only in whether the processor behaves as though a state had been
        // restored.
        p.isStateRestored = restored;
        p.prepareToPlay (48000.0, 1);
        juce::AudioBuffer<float> buffer (2, 1);
        juce::MidiBuffer midi;
        midi.addEvent (H::on (60), 0);
        // A one-sample block shows the smoother's first step in vowelIndex, which reads back as a
        // whole number, so a step of about 0.42 shows as 0.
        p.processBlock (buffer, midi);
        // Vowel 400 with no ramp, or ramping in from 0 after a restore: one step of 400 / 960.
        EXPECT_EQ (p.vowelIndex.load(), restored ? 0 : 400) << restored;
    }
}

TEST (Renderer, SmoothedControlsRampOverFloorOfTwentyMillisecondsOfSamples)
{
    // A vowel move of 200 over a ramp of L samples is 200 / L short of its target one sample
    // before the end, and there on the last.
    const std::pair<double, int> rates[] = { { 44100.0, 882 },
                                             { 48000.0, 960 },
                                             { 96000.0, 1920 } };
    // Each ramp is floor (0.02 × rate) samples: 882, 960 and 1920.
    for (const auto& [rate, rampLength] : rates)
    {
        // The first block is one sample shorter than the ramp. At 48 kHz, the move from the
        // default 400 to 600 stands at 600 − 200 / 960 ≈ 599.79 after that block and reads as 599;
        // one more sample reaches 600.
        H h (rate, rampLength - 1);
        h.setParameter (Index::vowelPos, 600.0f);
        h.render ({ H::on (60) });
        EXPECT_EQ (h.processor.vowelIndex.load(), 599) << rate;
        h.render ({}, 1);
        EXPECT_EQ (h.processor.vowelIndex.load(), 600) << rate;
    }
}

TEST (Renderer, RestartedVoiceNeverDipsWhereverTheBlockBoundaryFalls)
{
    // Mono: note-off and the next note-on in one block, or in neighbouring blocks.
    for (const bool sameBlock : { true, false })
    {
        // A single mono voice with a long release is brought into sustain before the note change.
        H h (48000.0, 128);
        h.processor.unisonVoicesNum = 1;
        h.setParameter (Index::attack, 50.0f);
        h.setParameter (Index::release, 2000.0f);
        h.render ({ H::on (60) });
        h.renderSeconds (0.1);
        ASSERT_EQ (h.voice (0).envelopeState, Voice::sustain);

        if (sameBlock)
        {
            h.render ({ H::off (60), H::on (62) });
        }
        else
        {
            h.render ({ H::off (60) });
            h.render ({ H::on (62) });
        }
        // Above 0.95 means the new note took over the voice near full level, whether its note-on
        // came in the note-off's block or in the next one.
        EXPECT_GT (h.voice (0).getCurrentAmplitude(), 0.95f) << sameBlock;
    }

    // Poly: a releasing voice taken again in the block that released it.
    H h;
    h.setParameter (Index::release, 2000.0f);
    // Eight notes, where the fourth, note 63, must be on voice 3 for the checks below to hold.
    h.render ({ H::on (60), H::on (61), H::on (62), H::on (63), H::on (64), H::on (65), H::on (66),
                H::on (67) });
    h.renderSeconds (0.3);
    // Voice 3 starts releasing and is taken again in the same block; its level must carry on
    // rather than start from zero.
    h.render ({ H::off (63), H::on (70) });
    EXPECT_EQ (h.voice (3).noteNumber, 70);
    EXPECT_GT (h.voice (3).getCurrentAmplitude(), 0.95f);
}

namespace
{
/** Plays a little phrase and returns the harness, for checks on modulation. */
void settle (H& h, double seconds = 0.05)
{
    // Renders with no new MIDI, so smoothers and modulation move on for the given time, 0.05 s by
    // default.
    h.renderSeconds (seconds);
}
} // namespace

// While no LFO route moves the vowel or the formants and every smoother rests, a block takes
// the first sample's modulation for all of its samples. The LFO routes switched on at zero depth
// change nothing in the sound but keep the chain working sample by sample, which must give the
// very same output through ramps, controller moves and settled stretches.
TEST (Renderer, BlocksWithRestingModulationSoundAsSampleBySample)
{
    H held, stepped;
    // Turning these routes on at zero depth is what sends this instance down the sample-by-sample
    // path.
    stepped.processor.isLfoVowel = true;
    stepped.processor.isLfoFormant = true;
    for (auto* h : { &held, &stepped })
    {
        h->setParameter (Index::lfoAmount, 0.0f);
        h->setParameter (Index::air, 200.0f);
        h->setParameter (Index::spread, 60.0f);
        h->processor.mwVowelAmt = 0.7f;
        h->processor.atVowelAmt = -0.3f;
        h->processor.pbFormantRange = 4;
    }

    // play and set apply every step to both instances, so the two timelines differ only in the
    // routes switched on above.
    const auto play = [&] (std::initializer_list<juce::MidiMessage> messages)
    {
        held.render (messages);
        stepped.render (messages);
    };
    const auto set = [&] (Index index, float value)
    {
        held.setParameter (index, value);
        stepped.setParameter (index, value);
    };

    play ({ H::on (55), H::on (62) });
    for (int b = 0; b < 12; ++b)
        play ({});
    set (Index::vowelPos, 620.0f); // a ramp, then rest at a new vowel
    // A low-cut change rides along with the vowel ramp.
    set (Index::lowCut, 300.0f);
    for (int b = 0; b < 12; ++b)
        play ({});
    play ({ juce::MidiMessage::controllerEvent (1, 1, 90) }); // the wheel and its headroom
    for (int b = 0; b < 12; ++b)
        play ({});
    // A bend well above centre together with aftertouch, which act through the formant bend range
    // and the negative aftertouch amount set above.
    play ({ juce::MidiMessage::pitchWheel (1, 12000),
            juce::MidiMessage::channelPressureChange (1, 50) });
    for (int b = 0; b < 12; ++b)
        play ({});
    // A formant-stretch change overlaps a release, so a ramp and a dying voice are rendered
    // together.
    set (Index::formantStretch, 1.3f);
    play ({ H::off (55) });
    for (int b = 0; b < 12; ++b)
        play ({});

    // The comparison uses exact float equality, sample by sample, in both channels.
    ASSERT_EQ (held.left.size(), stepped.left.size());
    EXPECT_GT (held.peak(), 0.01f);
    for (size_t i = 0; i < held.left.size(); ++i)
    {
        ASSERT_EQ (held.left[i], stepped.left[i]) << "sample " << i;
        ASSERT_EQ (held.right[i], stepped.right[i]) << "sample " << i;
    }
    EXPECT_EQ (held.processor.vowelIndex.load(), stepped.processor.vowelIndex.load());
}

TEST (Modulation, WheelAndAftertouchMoveTheVowelPosition)
{
    struct Case
    {
        const char* name;
        float mwVowel, atVowel;
        int wheel, pressure, expected;
    };
    // With the vowel at 300, the full wheel at amount 1 or −1 lands on 800 or 0, the ends of the
    // axis. Full aftertouch at amount 1 adds 800 and reaches 1100, past the end.
    const Case cases[] = {
        { "wheel up to the end", 1.0f, 0.0f, 127, 0, 800 },
        { "wheel down to the start", -1.0f, 0.0f, 127, 0, 0 },
        { "wheel at rest", 1.0f, 0.0f, 0, 0, 300 },
        { "aftertouch adds the whole axis", 0.0f, 1.0f, 0, 127, 1100 },
    };
    for (const auto& c : cases)
    {
        H h;
        h.setParameter (Index::vowelPos, 300.0f);
        h.processor.mwVowelAmt = c.mwVowel;
        h.processor.atVowelAmt = c.atVowel;
        h.render ({ H::on (60), juce::MidiMessage::controllerEvent (1, 1, c.wheel),
                    juce::MidiMessage::channelPressureChange (1, c.pressure) });
        // 0.2 s lets the smoothed vowel settle to within the tolerance of 1.
        settle (h, 0.2);
        EXPECT_NEAR (h.processor.vowelIndex.load(), c.expected, 1) << c.name;
    }
}

TEST (Modulation, WheelAddsLfoDepthWithoutTheKnob)
{
    // 16-sample blocks let the loop below sample the frequency finely.
    H h (48000.0, 16);
    h.setParameter (Index::detune, 0.0f);
    h.setParameter (Index::lfoAmount, 0.0f);
    h.processor.mwLfoAmt = 0.5f;
    h.render ({ H::on (69), juce::MidiMessage::controllerEvent (1, 1, 127) });
    settle (h);
    // The wheel alone, at full travel with amount 0.5, sets the LFO depth to 0.5 while the knob
    // stays at zero.
    EXPECT_NEAR (h.processor.getEngine().getModLfoDepth(), 0.5f, 1.0e-6f);

    float low = 1.0e9f, high = 0.0f;
    // 900 blocks × 16 samples = 14400 samples at 48 kHz.
    for (int b = 0; b < 900; ++b) // 0.3 s: more than one 5 Hz cycle
    {
        h.render();
        low = std::min (low, h.voice (0).frequency);
        high = std::max (high, h.voice (0).frequency);
    }
    // Note 69 is 440 Hz, and depth 0.5 swings it half an octave each way: 440 × √2 ≈ 622 Hz up and
    // 440 / √2 ≈ 311 Hz down.
    EXPECT_NEAR (high / 440.0f, std::sqrt (2.0f), 0.01f);
    EXPECT_NEAR (low / 440.0f, 1.0f / std::sqrt (2.0f), 0.01f);

    // With the pitch route off nothing moves.
    h.processor.isLfoPitch = false;
    // One block lets the switch take effect before the frequency is checked.
    h.render();
    for (int b = 0; b < 100; ++b)
    {
        h.render();
        EXPECT_FLOAT_EQ (h.voice (0).frequency, 440.0f);
    }
}

TEST (Modulation, PitchBendRaisesEveryVoiceByItsRange)
{
    H h;
    h.setParameter (Index::detune, 0.0f);
    h.processor.setPbRange (2);
    h.render ({ H::on (69), H::on (57), juce::MidiMessage::pitchWheel (1, 16383) });
    settle (h);
    // The top of the wheel, 16383, sits 8191 / 8192 of the way above centre 8192, so the bend is
    // two semitones times that fraction.
    const auto ratio = std::exp2 (2.0f / 12.0f * 8191.0f / 8192.0f);
    EXPECT_NEAR (h.voice (0).frequency, 440.0f * ratio, 0.01f);
    // Note 57 is an octave below 69, so it sits at 220 Hz and takes the same ratio; every voice
    // gets the bend.
    EXPECT_NEAR (h.voice (1).frequency, 220.0f * ratio, 0.01f);
}

TEST (Modulation, VowelLfoSwingsTheWholeAxisAtFullDepth)
{
    H h (48000.0, 32);
    h.setParameter (Index::lfoAmount, 100.0f);
    h.processor.isLfoVowel = true;
    // The pitch route is off, so only the vowel moves.
    h.processor.isLfoPitch = false;
    h.render ({ H::on (60) });
    int low = 100000, high = -100000;
    // 400 blocks × 32 samples = 12800 samples at 48 kHz.
    for (int b = 0; b < 400; ++b) // 0.27 s
    {
        h.render();
        low = std::min (low, h.processor.vowelIndex.load());
        high = std::max (high, h.processor.vowelIndex.load());
    }
    // Centred on the default vowel of 400, full depth swings 800 each way, to 1200 and −400.
    EXPECT_NEAR (high, 1200, 10);
    EXPECT_NEAR (low, -400, 10);
    EXPECT_TRUE (h.allFinite());
}

TEST (Robustness, DamagedSettingsNeverCrashOrProduceNonFiniteOutput)
{
    struct Case
    {
        const char* name;
        // Each damage writes processor fields directly, bypassing the parameter ranges, before any
        // audio is rendered.
        std::function<void (Kivo_ChoirAudioProcessor&)> damage;
    };
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        { "voice mode 0", [] (auto& p) { p.unisonVoicesNum = 0; } },
        { "voice mode -5", [] (auto& p) { p.unisonVoicesNum = -5; } },
        { "voice mode 12", [] (auto& p) { p.unisonVoicesNum = 12; } },
        { "voice type 7", [] (auto& p) { p.voiceType = 7; } },
        { "voice type -2", [] (auto& p) { p.voiceType = -2; } },
        { "vowel order out of range",
          [] (auto& p)
          {
              p.vowelOrder[0] = 9;
              p.vowelOrder[4] = -1;
          } },
        { "lfo phase 2048 with key reset",
          [] (auto& p)
          {
              p.lfoPhase = 2048.0f;
              p.lfoKbReset->setValueNotifyingHost (1.0f);
          } },
        { "lfo phase negative",
          [] (auto& p)
          {
              p.lfoPhase = -1.0f;
              p.lfoKbReset->setValueNotifyingHost (1.0f);
          } },
        { "lfo phase NaN",
          [nan] (auto& p)
          {
              p.lfoPhase = nan;
              p.lfoKbReset->setValueNotifyingHost (1.0f);
          } },
        { "lfo phase huge",
          [] (auto& p)
          {
              p.lfoPhase = 1.0e30f;
              p.lfoKbReset->setValueNotifyingHost (1.0f);
          } },
        { "negative envelope times",
          [] (auto& p)
          {
              p.lfoEnvDelayTimeMs = -5.0f;
              p.lfoEnvAttackTimeMs = -1.0f;
              p.lfoEnvReleaseTimeMs = -3.0f;
              p.isLfoEnv = true;
          } },
        { "NaN envelope times",
          [nan] (auto& p)
          {
              p.lfoEnvDelayTimeMs = nan;
              p.lfoEnvAttackTimeMs = nan;
              p.lfoEnvReleaseTimeMs = nan;
              p.isLfoEnv = true;
          } },
        { "infinite envelope times",
          [inf] (auto& p)
          {
              p.lfoEnvDelayTimeMs = inf;
              p.lfoEnvAttackTimeMs = inf;
              p.lfoEnvReleaseTimeMs = inf;
              p.isLfoEnv = true;
          } },
        { "NaN tune", [nan] (auto& p) { p.tune = nan; } },
        { "infinite tune", [inf] (auto& p) { p.tune = inf; } },
        { "NaN amounts",
          [nan] (auto& p)
          {
              p.mwVowelAmt = nan;
              p.mwLfoAmt = nan;
              p.atVowelAmt = nan;
              p.atLfoAmt = nan;
              p.velocitySensitivityAmount = nan;
          } },
        { "huge amounts",
          [] (auto& p)
          {
              p.mwVowelAmt = 1.0e30f;
              p.atLfoAmt = -1.0e30f;
              p.velocitySensitivityAmount = 50.0f;
          } },
        { "multipliers out of range",
          [] (auto& p)
          {
              p.vowelAmountMultuplier = 1000;
              p.formantAmountMultiplier = -7;
              p.isLfoVowel = true;
              p.isLfoFormant = true;
          } },
        { "bend ranges out of range",
          [] (auto& p)
          {
              p.pbRange = 1000;
              p.pbFormantRange = -50;
          } },
        { "NaN formants",
          [nan] (auto& p) {
              p.formants.setFormant (1, 2, 0, { nan, nan, nan });
          } },
        { "infinite formants",
          [inf] (auto& p)
          {
              p.formants.setFormant (1, 2, 1, { inf, inf, inf });
              p.formants.setFormant (1, 3, 1, { -inf, -inf, -inf });
          } },
        { "absurd formants",
          [] (auto& p) {
              p.formants.setFormant (1, 2, 2, { 1.0e38f, 3.0e38f, 1.0e-38f });
          } },
    };

    for (const auto& c : cases)
    {
        // Every damage is tried in three voice modes.
        for (const int mode : { 9, 1, 4 })
        {
            // A fresh harness for each run, so no case inherits another case's damage.
            H h;
            h.processor.unisonVoicesNum = mode;
            // Full LFO depth, so damaged LFO and envelope settings reach the sound.
            h.processor.lfoAmount->setValueNotifyingHost (1.0f);
            c.damage (h.processor);
            // Two notes with the wheel, aftertouch and bend all at maximum, so every modulation
            // path carries the damaged values.
            h.render ({ H::on (60), H::on (64), juce::MidiMessage::controllerEvent (1, 1, 127),
                        juce::MidiMessage::channelPressureChange (1, 127),
                        juce::MidiMessage::pitchWheel (1, 16383) });
            h.renderSeconds (0.1);
            // A release and a new note then reach the release and voice-reuse paths.
            h.render ({ H::off (60), H::off (64), H::on (67) });
            h.renderSeconds (0.1);
            EXPECT_TRUE (h.allFinite()) << c.name << " in mode " << mode;
            // The 1e5 bound allows loud output but catches runaway growth.
            EXPECT_LT (h.peak(), 1.0e5f) << c.name << " in mode " << mode;
        }
    }
}
