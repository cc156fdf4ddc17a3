/*
 * Checks that VoiceBank::render, for each lane path the processor supports and for both layouts,
 * gives the same stereo mix and leaves every voice in the same state as rendering the voices one
 * at a time. Each test builds twin VoiceSets from identical settings, seeds and note events, then
 * renders each twin a different way, block after block. Samples and voice fields are compared
 * after every block, so a divergence fails in the block where it starts. The first test compares
 * against the scalar loop within a small tolerance; the second compares the two layouts exactly.
 */
#include "engine/VoiceBank.h"
#include "engine/SoftClipper.h"

#include <gtest/gtest.h>
#include <iostream>

namespace
{
/** Eight voices with their shared context; two of these start identical. */
struct VoiceSet
{
    // Both twins are built with the same settings and block, so every voice in one set starts with
    // the same context, rate and seed as its partner in the other.
    explicit VoiceSet (const BlockSettings& s, const VoiceBlock& b)
    {
        // Voices 6 and 7 are prepared and seeded like the others even though the first test never
        // starts them, so idle voices also sit in the lanes.
        for (size_t i = 0; i < voices.size(); ++i)
        {
            // All eight voices of a set share one settings object, one block, one pan side and one
            // pan generator. The pan state therefore advances across voices in the order they are
            // panned.
            voices[i].setContext ({ &s, &b, &panSide, &pans });
            voices[i].prepare (44100.0);
            // Seeds 1000, 1077, 1154 and so on give each voice its own noise stream. Voice i gets
            // the same seed in both sets, so the streams of partner voices match.
            voices[i].setNoiseSeed (static_cast<std::uint32_t> (1000 + 77 * i));
        }
    }

    std::array<Voice, 8> voices;
    // Starts at 1 in every set, so the alternating pan sides begin on the same side in both twins.
    std::atomic<int> panSide { 1 };
    // Same fixed seed in every set, so randomizePanning draws identical positions in both twins as
    // long as the calls come in the same order.
    NoiseGenerator pans { 5 };
    // Each set keeps its own clipper because its state carries from block to block; sharing one
    // between the twins would feed one render's history into the other.
    SoftClipper clipper;
};

/** The scalar reference: each sounding voice in order, then the clipper. */
void renderScalar (VoiceSet& set, int numSamples, std::vector<float>& left,
                   std::vector<float>& right)
{
    // Each sample starts from zero and adds the voices in index order, 0 to 7. The vectorised
    // loops add them pairwise instead, which is what the tolerance below allows for.
    for (int n = 0; n < numSamples; ++n)
    {
        float l = 0.0f, r = 0.0f;
        // Inactive voices are skipped entirely, so they neither add to the mix nor advance their
        // state.
        for (auto& voice : set.voices)
            if (voice.isActive())
                voice.render (l, r);
        // Clipping runs once per sample on the summed pair, after all voices, as in
        // VoiceBank::render.
        set.clipper.process (l, r);
        left[static_cast<size_t> (n)] = l;
        right[static_cast<size_t> (n)] = r;
    }
}

// One combination of settings for the first test; the flags and levels are copied into
// BlockSettings and VoiceBlock for each path and layout.
struct Scenario
{
    const char* name;
    bool glide, legato, lfoEnv, lfoPitch;
    float air, spread, lfoDepth;
};
} // namespace

TEST (VoiceBank, RendersWhatTheScalarVoicesRender)
{
    // Fields in order: name, glide, legato, LFO envelope, LFO to pitch, air, spread, LFO depth.
    const Scenario scenarios[] = {
        { "plain", false, false, false, true, 0.0f, 0.0f, 0.0f },
        { "vibrato with envelope and air", false, false, true, true, 0.4f, 0.7f, 0.3f },
        { "gliding legato stack", true, true, true, true, 0.1f, 1.0f, 0.5f },
        { "pitch route off", true, false, false, false, 0.2f, 0.3f, 0.9f },
    };

    // Every loop this processor can run.
    using Path = VoiceBank::Path;
    using Layout = VoiceBank::Layout;
    // Three paths times two layouts times four scenarios, each run on fresh voice sets.
    for (const auto path : { Path::fourLanes, Path::eightLanesAvx2, Path::eightLanesAvx512 })
        for (const auto layout : { Layout::voicesAcrossLanes, Layout::samplesAcrossLanes })
            for (const auto& sc : scenarios)
            {
                // The break leaves only the scenario loop, so an unsupported path prints its note
                // once for each layout.
                if (! VoiceBank::supports (path))
                {
                    std::cout << "note: loop " << static_cast<int> (path)
                              << " is not checked, this processor cannot run it\n";
                    break;
                }
                BlockSettings settings;
                settings.airLevel = sc.air;
                settings.spreadDepth = sc.spread;
                settings.isGlideLegato = sc.legato;
                settings.isLfoEnv = sc.lfoEnv;
                settings.isLfoPitch = sc.lfoPitch;
                settings.velocitySensitivityAmount = 0.6f;
                settings.detuneDepth = 0.3f;
                settings.lfoEnvelopeTimes = { 3.0f, 5.0f, 4.0f };

                VoiceBlock block;
                // The attack and release steps come from Voice's own conversion from milliseconds
                // at the 44.1 kHz rate the sets were prepared with.
                block.attackStep = Voice::envelopeStep (4.0f, 44100.0);
                block.releaseStep = Voice::envelopeStep (6.0f, 44100.0);
                block.lfoRate = 7.0f;
                block.bendFactor = 1.05f;
                block.tuneFactor = 0.99f;
                block.lfoDepth = sc.lfoDepth;
                block.modLfoDepth = 0.1f;
                block.glideActive = sc.glide;
                block.monoTarget = 330.0f;

                // Identical twins: scalar is rendered by renderScalar and serves as the reference,
                // and vector is rendered by VoiceBank.
                VoiceSet scalar (settings, block), vector (settings, block);
                for (auto* set : { &scalar, &vector })
                {
                    // The detune offsets repeat every four voices, so voices four apart, such as 0
                    // and 4, get the same offset.
                    const float offsets[] = { -0.5f, 0.5f, -1.0f, 1.0f };
                    // Only voices 0 to 5 start, which leaves two idle voices among the lanes.
                    for (int i = 0; i < 6; ++i)
                    {
                        auto& v = set->voices[static_cast<size_t> (i)];
                        v.randomizePanning();
                        // Base frequencies 110, 220 … 660 Hz, one harmonic series across the six
                        // voices.
                        v.baseFrequency = 110.0f * static_cast<float> (i + 1);
                        v.detuneOffset = offsets[i % 4];
                        // With glide on, every voice glides over a fractional 3000.5 samples, so
                        // the glide spans many blocks and ends part-way through a sample.
                        v.glideSamplesLeft = sc.glide ? 3000.5f : 0.0f;
                        // Notes 40 to 45 with velocities 0.2 to 0.7 in steps of 0.1; the last
                        // argument 0 marks a fresh start rather than a restart.
                        v.startNote (40 + i, 0.2f + 0.1f * static_cast<float> (i), 0.0f, 0);
                    }
                }

                // Twelve blocks of 1024 samples each; the release at block 4 and the new note at
                // block 6 fall on block boundaries.
                constexpr int blockSamples = 1024;
                std::vector<float> expectedLeft (blockSamples), expectedRight (blockSamples);
                std::vector<float> left (blockSamples), right (blockSamples);

                for (int b = 0; b < 12; ++b)
                {
                    // Voices 1 and 4 are released in both sets before block 4 renders, so their
                    // release tails are compared too.
                    if (b == 4)
                        for (auto* set : { &scalar, &vector })
                        {
                            set->voices[1].stopNote();
                            set->voices[4].stopNote();
                        }
                    // Voice 4 gets a new note two blocks after its release, at full velocity.
                    if (b == 6)
                        for (auto* set : { &scalar, &vector })
                            set->voices[4].startNote (70, 1.0f, 0.0f, 0);

                    // beginBlock runs before rendering on every active voice of both sets, because
                    // the test, not the renderers, starts each block. Idle voices are left alone,
                    // as renderScalar does.
                    for (auto* set : { &scalar, &vector })
                        for (auto& voice : set->voices)
                            if (voice.isActive())
                                voice.beginBlock();

                    renderScalar (scalar, blockSamples, expectedLeft, expectedRight);
                    VoiceBank::render (vector.voices, settings, block, vector.clipper, left.data(),
                                       right.data(), blockSamples, path, layout);

                    // The voices are summed pairwise instead of in order: the mix may differ by
                    // the rounding of eight additions, every voice's own state not at all.
                    const auto within = [] (float value)
                    { return 1.0e-6f * std::max (1.0f, std::abs (value)); };
                    // Example: an expected sample of 0.3 allows an error of 1e-6, and one of 2.0
                    // allows 2e-6; below magnitude 1 the bound stays absolute.
                    for (int n = 0; n < blockSamples; ++n)
                    {
                        const auto i = static_cast<size_t> (n);
                        ASSERT_NEAR (left[i], expectedLeft[i], within (expectedLeft[i]))
                            << sc.name << " layout " << static_cast<int> (layout) << " block " << b
                            << " sample " << n;
                        ASSERT_NEAR (right[i], expectedRight[i], within (expectedRight[i]))
                            << sc.name << " layout " << static_cast<int> (layout) << " block " << b
                            << " sample " << n;
                    }
                    // Voice state must match exactly, for all eight voices including the idle
                    // ones, because the summation order affects only the mix.
                    for (size_t i = 0; i < 8; ++i)
                    {
                        const auto& a = scalar.voices[i];
                        const auto& v = vector.voices[i];
                        ASSERT_EQ (a.envelopeState, v.envelopeState) << sc.name << " voice " << i;
                        ASSERT_EQ (a.envelopeLevel, v.envelopeLevel) << sc.name << " voice " << i;
                        ASSERT_EQ (a.phase, v.phase) << sc.name << " voice " << i;
                        ASSERT_EQ (a.baseFrequency, v.baseFrequency) << sc.name << " voice " << i;
                        ASSERT_EQ (a.lfo.getPhase(), v.lfo.getPhase()) << sc.name << " voice " << i;
                        ASSERT_EQ (a.lfoEnvelope.getValue(), v.lfoEnvelope.getValue())
                            << sc.name << " voice " << i;
                    }
                }
                // Voice 1 was released at block 4 and is never restarted, so by the last block its
                // envelope must have ended.
                EXPECT_EQ (scalar.voices[1].envelopeState, Voice::idle)
                    << sc.name; // released and finished
            }
}

namespace
{
/** What happens to one voice before a block renders. */
struct VoiceEvent
{
    // block is the index of the block the event is applied before; voice is the index into the
    // set's eight voices.
    int block, voice;
    enum Kind
    {
        start,   // a new note from level 0 (an idle voice, or a stolen releasing one)
        restart, // mono and unison: the note changes, the level is kept, the glide restarts
        stop,
    } kind;
    // Used for every event that gives no frequency, so stop events and some starts fall back to
    // 220 Hz.
    float frequency = 220.0f;
};

// The cases below are aggregate-initialised by position, so their values after the events list
// fill, in order, glide, legato, lfoEnv, lfoPitch, air, lfoDepth, modLfoDepth, attackMs and
// releaseMs.
struct LayoutCase
{
    const char* name;
    std::vector<VoiceEvent> events;
    bool glide = false, legato = false, lfoEnv = false, lfoPitch = true;
    float air = 0.3f, lfoDepth = 0.4f, modLfoDepth = 0.1f;
    float attackMs = 2.0f, releaseMs = 3.0f;
};

/** Applies the events of block b to a voice set. */
void applyEvents (VoiceSet& set, const LayoutCase& lc, int b)
{
    const float offsets[] = { -0.5f, 0.5f, -1.0f, 1.0f };
    // Counts only the start and restart events of this block, so detune offsets follow event
    // order, not voice index.
    int counter = 0;
    for (const auto& e : lc.events)
    {
        if (e.block != b)
            continue;
        auto& v = set.voices[static_cast<size_t> (e.voice)];
        // A stop only releases the voice; panning, frequency and glide are left as they were.
        if (e.kind == VoiceEvent::stop)
        {
            v.stopNote();
            continue;
        }
        // Each start pans again, drawing from the set's shared generator, so both sets must apply
        // events in the same order to stay in step.
        v.randomizePanning();
        v.baseFrequency = e.frequency;
        v.detuneOffset = offsets[counter++ % 4];
        // A shorter glide than in the first test, 700.5 samples, so glides end inside the
        // 1001-sample blocks.
        v.glideSamplesLeft = lc.glide ? 700.5f : 0.0f;
        // A restart passes 1 as the last argument, a start passes 0. The velocity depends only on
        // the voice index, for example 0.3 for voice 0 and 0.54 for voice 3.
        v.startNote (40 + e.voice, 0.3f + 0.08f * static_cast<float> (e.voice), 0.0f,
                     e.kind == VoiceEvent::restart ? 1 : 0);
    }
}
} // namespace

// Both layouts must give the same samples bit for bit (a zero's sign aside, which no later
// stage can see): the one-voice-at-a-time loop is only a faster way to the same numbers.
TEST (VoiceBank, BothLayoutsGiveTheSameSamplesBitForBit)
{
    using E = VoiceEvent;
    // Example of the positional fields: "release tails end while others start" sets no glide,
    // legato or LFO envelope, pitch routing on, air 0.2, LFO depth 0.3, no modulation depth, a 1
    // ms attack and a 2 ms release.
    const LayoutCase cases[] = {
        { "one voice held", { { 0, 0, E::start } } },
        { "three voices, lanes between them idle",
          { { 0, 0, E::start, 130.0f }, { 0, 2, E::start, 196.0f }, { 0, 5, E::start, 262.0f } } },
        { "voices four apart share a lane of four",
          { { 0, 1, E::start, 110.0f }, { 0, 5, E::start, 165.0f }, { 1, 4, E::start, 99.0f } } },
        { "release tails end while others start",
          { { 0, 0, E::start, 200.0f },
            { 0, 1, E::start, 300.0f },
            { 2, 0, E::stop },
            { 3, 1, E::stop },
            { 3, 2, E::start, 250.0f },
            { 4, 3, E::start, 400.0f },
            { 5, 4, E::start, 500.0f },
            { 6, 2, E::stop } },
          false,
          false,
          false,
          true,
          0.2f,
          0.3f,
          0.0f,
          1.0f,
          2.0f },
        { "stolen releasing voice resumes",
          { { 0, 0, E::start }, { 2, 0, E::stop }, { 3, 0, E::start, 330.0f } },
          false,
          false,
          false,
          true,
          0.0f,
          0.5f,
          0.2f,
          1.0f,
          40.0f },
        { "mono glide, legato, note changes",
          { { 0, 0, E::start, 200.0f },
            { 2, 0, E::restart, 300.0f },
            { 4, 0, E::restart, 150.0f },
            { 6, 0, E::stop } },
          true,
          true,
          true,
          true },
        { "unison of four gliding, LFO envelope",
          { { 0, 0, E::start, 200.0f },
            { 0, 1, E::start, 200.0f },
            { 0, 2, E::start, 200.0f },
            { 0, 3, E::start, 200.0f },
            { 3, 0, E::restart, 260.0f },
            { 3, 1, E::restart, 260.0f },
            { 3, 2, E::restart, 260.0f },
            { 3, 3, E::restart, 260.0f },
            { 5, 0, E::stop },
            { 5, 1, E::stop },
            { 5, 2, E::stop },
            { 5, 3, E::stop } },
          true,
          false,
          true,
          true,
          0.5f },
        { "eight voices, pitch route off, no air",
          { { 0, 0, E::start, 100.0f },
            { 0, 1, E::start, 150.0f },
            { 0, 2, E::start, 200.0f },
            { 0, 3, E::start, 250.0f },
            { 0, 4, E::start, 300.0f },
            { 0, 5, E::start, 350.0f },
            { 0, 6, E::start, 400.0f },
            { 0, 7, E::start, 450.0f },
            { 4, 6, E::stop } },
          false,
          false,
          false,
          false,
          0.0f },
        { "no LFO depth at all",
          { { 0, 3, E::start, 440.0f } },
          false,
          false,
          false,
          true,
          0.1f,
          0.0f,
          0.0f },
    };

    using Path = VoiceBank::Path;
    using Layout = VoiceBank::Layout;
    // Unsupported paths are skipped without a note here; the first test reports them.
    for (const auto path : { Path::fourLanes, Path::eightLanesAvx2, Path::eightLanesAvx512 })
    {
        if (! VoiceBank::supports (path))
            continue;
        for (const auto& lc : cases)
        {
            BlockSettings settings;
            settings.airLevel = lc.air;
            settings.spreadDepth = 0.8f;
            settings.isGlideLegato = lc.legato;
            settings.isLfoEnv = lc.lfoEnv;
            settings.isLfoPitch = lc.lfoPitch;
            settings.velocitySensitivityAmount = 0.5f;
            settings.detuneDepth = 0.4f;
            settings.lfoEnvelopeTimes = { 1.0f, 2.0f, 1.5f };

            VoiceBlock block;
            block.attackStep = Voice::envelopeStep (lc.attackMs, 44100.0);
            block.releaseStep = Voice::envelopeStep (lc.releaseMs, 44100.0);
            block.lfoRate = 6.0f;
            block.bendFactor = 1.02f;
            block.tuneFactor = 1.01f;
            block.lfoDepth = lc.lfoDepth;
            block.modLfoDepth = lc.modLfoDepth;
            block.glideActive = lc.glide;
            block.monoTarget = 250.0f;

            // byVoice renders with voices across lanes and bySample with samples across lanes;
            // both start identical.
            VoiceSet byVoice (settings, block), bySample (settings, block);
            // An odd length: chunks and vectors end part-way.
            constexpr int blockSamples = 1001;
            std::vector<float> voiceLeft (blockSamples), voiceRight (blockSamples);
            std::vector<float> sampleLeft (blockSamples), sampleRight (blockSamples);

            // Eight blocks cover every event block used above, the last being 6.
            for (int b = 0; b < 8; ++b)
            {
                // Events and beginBlock are applied to one set and then to the other; each set
                // draws from its own pan generator, so the sets cannot disturb each other.
                for (auto* set : { &byVoice, &bySample })
                {
                    applyEvents (*set, lc, b);
                    for (auto& voice : set->voices)
                        if (voice.isActive())
                            voice.beginBlock();
                }
                // Both layouts must also return the same value, checked before the samples.
                const auto clipVoice = VoiceBank::render (
                    byVoice.voices, settings, block, byVoice.clipper, voiceLeft.data(),
                    voiceRight.data(), blockSamples, path, Layout::voicesAcrossLanes);
                const auto clipSample = VoiceBank::render (
                    bySample.voices, settings, block, bySample.clipper, sampleLeft.data(),
                    sampleRight.data(), blockSamples, path, Layout::samplesAcrossLanes);
                ASSERT_EQ (clipVoice, clipSample) << lc.name << " block " << b;

                // ASSERT_EQ compares floats with ==, so +0 and -0 count as equal, which is the
                // zero-sign allowance above.
                for (size_t n = 0; n < blockSamples; ++n)
                {
                    ASSERT_EQ (voiceLeft[n], sampleLeft[n])
                        << lc.name << " block " << b << " sample " << n;
                    ASSERT_EQ (voiceRight[n], sampleRight[n])
                        << lc.name << " block " << b << " sample " << n;
                }
                // This comparison goes further than the first test: release output, current and
                // glide frequencies, remaining glide samples and the LFO envelope's state are
                // checked too.
                for (size_t i = 0; i < 8; ++i)
                {
                    const auto& a = byVoice.voices[i];
                    const auto& v = bySample.voices[i];
                    SCOPED_TRACE (std::string (lc.name) + " block " + std::to_string (b) +
                                  " voice " + std::to_string (i));
                    ASSERT_EQ (a.envelopeState, v.envelopeState);
                    ASSERT_EQ (a.envelopeLevel, v.envelopeLevel);
                    ASSERT_EQ (a.releaseOutput, v.releaseOutput);
                    ASSERT_EQ (a.phase, v.phase);
                    ASSERT_EQ (a.frequency, v.frequency);
                    ASSERT_EQ (a.baseFrequency, v.baseFrequency);
                    ASSERT_EQ (a.glideFrequency, v.glideFrequency);
                    ASSERT_EQ (a.glideSamplesLeft, v.glideSamplesLeft);
                    ASSERT_EQ (a.lfo.getPhase(), v.lfo.getPhase());
                    ASSERT_EQ (a.lfo.getValue(), v.lfo.getValue());
                    ASSERT_EQ (a.lfoEnvelope.getState(), v.lfoEnvelope.getState());
                    ASSERT_EQ (a.lfoEnvelope.getValue(), v.lfoEnvelope.getValue());
                }
                // The noise streams stay in step: with air on, later blocks would differ.
            }
        }
    }
}
