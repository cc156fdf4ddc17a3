/*
 * Checks what a host sees of the processor's parameters against the expected::parameters table:
 * count, order, ID, name, version hint, flags, bool type, range ends, step, default, current value
 * and the skewed mid-travel value. A second test checks that each named member pointer reaches the
 * parameter with its own ID, and reads a few defaults in real units. Both tests construct a new
 * processor, so the values they read are construction defaults.
 */
#include "support/ExpectedParameters.h"

#include "processor/Kivo_ChoirAudioProcessor.h"

#include <gtest/gtest.h>

TEST (Parameters, HostSeesTheFifteenParametersInOrderWithTheirRangesAndDefaults)
{
    Kivo_ChoirAudioProcessor processor;
    const auto& params = processor.getParameters();
    // ASSERT, so the loop below never indexes past the end of either list.
    ASSERT_EQ (params.size(), static_cast<int> (expected::parameters.size()));

    for (size_t i = 0; i < expected::parameters.size(); ++i)
    {
        const auto& want = expected::parameters[i];
        SCOPED_TRACE (want.id);

        // Every parameter must be ranged; a failing cast stops this iteration before the null is
        // used.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[static_cast<int> (i)]);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (ranged->getParameterID(), want.id);
        EXPECT_EQ (ranged->getVersionHint(), 1);
        EXPECT_EQ (ranged->getName (100), want.name);
        EXPECT_TRUE (ranged->getLabel().isEmpty());
        EXPECT_TRUE (ranged->isAutomatable());
        EXPECT_FALSE (ranged->isOrientationInverted());
        EXPECT_EQ (ranged->getCategory(), juce::AudioProcessorParameter::genericParameter);
        EXPECT_EQ (dynamic_cast<juce::AudioParameterBool*> (ranged) != nullptr, want.isBool);

        const auto& range = ranged->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, want.start);
        EXPECT_FLOAT_EQ (range.end, want.end);
        // Bool parameters are left out of the step check.
        if (! want.isBool)
        {
            EXPECT_FLOAT_EQ (range.interval, want.interval);
        }

        // The default is stored normalised to 0..1, so it is mapped back to real units; the
        // tolerance scales with size, e.g. 1e-4 × 20000 = 2 for a 20 kHz default.
        const auto defaultValue = range.convertFrom0to1 (ranged->getDefaultValue());
        EXPECT_NEAR (defaultValue, want.defaultValue,
                     1.0e-4f * std::max (1.0f, std::abs (want.defaultValue)));
        // A freshly built processor's current value equals its default.
        EXPECT_NEAR (range.convertFrom0to1 (ranged->getValue()), defaultValue, 1.0e-6f);

        // The skew puts the chosen value at mid-travel (20 Hz for the LFO, 1 kHz for the cuts).
        EXPECT_NEAR (range.convertFrom0to1 (0.5f), want.midTravelValue,
                     0.01f * std::max (1.0f, want.midTravelValue));
    }
}

TEST (Parameters, MemberPointersReachTheParametersOfTheirIds)
{
    Kivo_ChoirAudioProcessor p;
    const std::pair<juce::RangedAudioParameter*, const char*> members[] = {
        { p.overallVol, "overallVol" }, { p.vowelPos, "vowelPos" },
        { p.lfoRate, "lfoRate" },       { p.lfoAmount, "lfoAmount" },
        { p.lfoKbReset, "lfoKbReset" }, { p.formantStretch, "formantStretch" },
        { p.glide, "glide" },           { p.lowCut, "lowCut" },
        { p.highCut, "highCut" },       { p.detune, "detune" },
        { p.spread, "spread" },         { p.attack, "attack" },
        { p.release, "release" },       { p.air, "air" },
        { p.oscVol, "oscVol" },
    };

    for (const auto& [parameter, id] : members)
    {
        ASSERT_NE (parameter, nullptr) << id;
        EXPECT_EQ (parameter->getParameterID(), id);
    }

    // The typed get returns real units, not the normalised 0..1 value.
    EXPECT_FALSE (p.lfoKbReset->get());
    EXPECT_FLOAT_EQ (p.overallVol->get(), 750.0f);
    EXPECT_FLOAT_EQ (p.highCut->get(), 20000.0f);
}
