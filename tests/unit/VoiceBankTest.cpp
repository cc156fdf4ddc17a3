#include <engine/SoftClipper.h>
#include <engine/VoiceBank.h>
#include <gtest/gtest.h>
#include <iostream>

namespace
{
/** Eight voices with their shared context; two of these start identical. */
struct VoiceSet
{
    explicit VoiceSet (const BlockSettings& s, const VoiceBlock& b)
    {
        for (size_t i = 0; i < voices.size(); ++i)
        {
            voices[i].setContext ({ &s, &b, &panSide, &pans });
            voices[i].prepare (44100.0);
            voices[i].setNoiseSeed (static_cast<std::uint32_t> (1000 + 77 * i));
        }
    }

    std::array<Voice, 8> voices;
    std::atomic<int> panSide { 1 };
    NoiseGenerator pans { 5 };
    SoftClipper clipper;
};

/** The scalar reference: each sounding voice in order, then the clipper. */
void renderScalar (VoiceSet& set, int numSamples, std::vector<float>& left,
                   std::vector<float>& right)
{
    for (int n = 0; n < numSamples; ++n)
    {
        float l = 0.0f, r = 0.0f;
        for (auto& voice : set.voices)
            if (voice.isActive())
                voice.render (l, r);
        set.clipper.process (l, r);
        left[static_cast<size_t> (n)] = l;
        right[static_cast<size_t> (n)] = r;
    }
}

struct Scenario
{
    const char* name;
    bool glide, legato, lfoEnv, lfoPitch;
    float air, spread, lfoDepth;
};
} // namespace

TEST (VoiceBank, RendersWhatTheScalarVoicesRender)
{
    const Scenario scenarios[] = {
        { "plain", false, false, false, true, 0.0f, 0.0f, 0.0f },
        { "vibrato with envelope and air", false, false, true, true, 0.4f, 0.7f, 0.3f },
        { "gliding legato stack", true, true, true, true, 0.1f, 1.0f, 0.5f },
        { "pitch route off", true, false, false, false, 0.2f, 0.3f, 0.9f },
    };

    // Every loop this processor can run.
    using Path = VoiceBank::Path;
    for (const auto path : { Path::fourLanes, Path::eightLanesAvx2, Path::eightLanesAvx512 })
        for (const auto& sc : scenarios)
        {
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
            block.attackStep = Voice::envelopeStep (4.0f, 44100.0);
            block.releaseStep = Voice::envelopeStep (6.0f, 44100.0);
            block.lfoRate = 7.0f;
            block.bendFactor = 1.05f;
            block.tuneFactor = 0.99f;
            block.lfoDepth = sc.lfoDepth;
            block.modLfoDepth = 0.1f;
            block.glideActive = sc.glide;
            block.monoTarget = 330.0f;

            VoiceSet scalar (settings, block), vector (settings, block);
            for (auto* set : { &scalar, &vector })
            {
                const float offsets[] = { -0.5f, 0.5f, -1.0f, 1.0f };
                for (int i = 0; i < 6; ++i)
                {
                    auto& v = set->voices[static_cast<size_t> (i)];
                    v.randomizePanning();
                    v.baseFrequency = 110.0f * static_cast<float> (i + 1);
                    v.detuneOffset = offsets[i % 4];
                    v.glideSamplesLeft = sc.glide ? 3000.5f : 0.0f;
                    v.startNote (40 + i, 0.2f + 0.1f * static_cast<float> (i), 0.0f, 0);
                }
            }

            constexpr int blockSamples = 1024;
            std::vector<float> expectedLeft (blockSamples), expectedRight (blockSamples);
            std::vector<float> left (blockSamples), right (blockSamples);

            for (int b = 0; b < 12; ++b)
            {
                if (b == 4)
                    for (auto* set : { &scalar, &vector })
                    {
                        set->voices[1].stopNote();
                        set->voices[4].stopNote();
                    }
                if (b == 6)
                    for (auto* set : { &scalar, &vector })
                        set->voices[4].startNote (70, 1.0f, 0.0f, 0);

                for (auto* set : { &scalar, &vector })
                    for (auto& voice : set->voices)
                        if (voice.isActive())
                            voice.beginBlock();

                renderScalar (scalar, blockSamples, expectedLeft, expectedRight);
                VoiceBank::render (vector.voices, settings, block, vector.clipper, left.data(),
                                   right.data(), blockSamples, path);

                // The voices are summed pairwise instead of in order: the mix may differ by
                // the rounding of eight additions, every voice's own state not at all.
                const auto within = [] (float value)
                { return 1.0e-6f * std::max (1.0f, std::abs (value)); };
                for (int n = 0; n < blockSamples; ++n)
                {
                    const auto i = static_cast<size_t> (n);
                    ASSERT_NEAR (left[i], expectedLeft[i], within (expectedLeft[i]))
                        << sc.name << " block " << b << " sample " << n;
                    ASSERT_NEAR (right[i], expectedRight[i], within (expectedRight[i]))
                        << sc.name << " block " << b << " sample " << n;
                }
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
            EXPECT_EQ (scalar.voices[1].envelopeState, Voice::idle)
                << sc.name; // released and finished
        }
}
