#pragma once

// The voice bank's loop with one voice per lane; included by VoiceBank.cpp alone, which compiles
// it once for each vector width.

#include "SoftClipper.h"
#include "VoiceBank.h"
#include "VoiceSteps.h"

#include <cstring>

/** All eight voices every sample, as 8 / W groups of W lanes. Every lane takes the steps of
    Voice::render, in the same order; the mix is summed pairwise. */
template <int W>
struct VoiceBank::LaneLoop
{
    using FloatV = typename simd::Lanes<W>::Float;
    using IntV = typename simd::Lanes<W>::Int;
    using UintV = typename simd::Lanes<W>::Unsigned;
    using Four = simd::Lanes<4>::Float;

    static constexpr int numGroups = VoiceBank::numLanes / W;
    static constexpr int runLength = 32;

    /** The state of W voices, one per lane. */
    struct Lanes
    {
        IntV envelopeState, lfoState, delayCounter;
        FloatV envelopeLevel, releaseOutput, phase, frequency, baseFrequency, glideFrequency,
            glideSamplesLeft;
        FloatV lfoPhase, lfoIncrement, lfoEnvValue;
        FloatV detuneFactor, velocityGain, panLeft, panRight;
        UintV noiseSeed;
        FloatV lfoOutput;
        // The table entries around each LFO's phase, reloaded only when a phase crosses into the
        // next entry (at LFO rates that is about one sample in thirty).
        IntV lfoIndex;
        FloatV lfoHere, lfoSlope;

        void gather (const std::array<Voice, VoiceBank::numLanes>& voices, int first,
                     float velocitySensitivity) noexcept
        {
            for (int i = 0; i < W; ++i)
            {
                const auto& v = voices[static_cast<size_t> (first + i)];
                envelopeState[i] = v.envelopeState;
                envelopeLevel[i] = v.envelopeLevel;
                releaseOutput[i] = v.releaseOutput;
                phase[i] = v.phase;
                frequency[i] = v.frequency;
                baseFrequency[i] = v.baseFrequency;
                glideFrequency[i] = v.glideFrequency;
                glideSamplesLeft[i] = v.glideSamplesLeft;
                lfoPhase[i] = v.lfo.getPhase();
                lfoIncrement[i] = v.lfo.getIncrement();
                lfoOutput[i] = v.lfo.getValue();
                lfoState[i] = static_cast<std::int32_t> (v.lfoEnvelope.getState());
                lfoEnvValue[i] = v.lfoEnvelope.getValue();
                delayCounter[i] = v.lfoEnvelope.delayCounter;
                detuneFactor[i] = v.detuneFactor;
                velocityGain[i] = voicestep::velocityGain (v.velocity, velocitySensitivity);
                panLeft[i] = v.panLeftGain;
                panRight[i] = v.panRightGain;
                noiseSeed[i] = v.noise.getSeed();
            }
            lfoIndex = IntV {} - 1;
            lfoHere = FloatV {};
            lfoSlope = FloatV {};
        }

        void scatter (std::array<Voice, VoiceBank::numLanes>& voices, int first) const noexcept
        {
            for (int i = 0; i < W; ++i)
            {
                auto& v = voices[static_cast<size_t> (first + i)];
                v.envelopeState = envelopeState[i];
                v.envelopeLevel = envelopeLevel[i];
                v.releaseOutput = releaseOutput[i];
                v.phase = phase[i];
                v.frequency = frequency[i];
                v.baseFrequency = baseFrequency[i];
                v.glideFrequency = glideFrequency[i];
                v.glideSamplesLeft = glideSamplesLeft[i];
                v.lfo.setPhase (lfoPhase[i]);
                v.lfo.value = lfoOutput[i];
                v.lfoEnvelope.state = static_cast<LFOEnvelope::State> (lfoState[i]);
                v.lfoEnvelope.value = lfoEnvValue[i];
                v.lfoEnvelope.delayCounter = delayCounter[i];
                v.noise.setSeed (noiseSeed[i]);
            }
        }

        /** True when a sounding lane is in its attack or release or glides. */
        bool voiceMoves (bool glideActive) const noexcept
        {
            const IntV active = envelopeState != voicestep::idleState;
            IntV moving = envelopeState != voicestep::sustainState;
            if (glideActive)
                moving |= glideSamplesLeft > 0.0f;
            return simd::any (active & moving);
        }

        /** True when a sounding lane's LFO envelope is in its delay, attack or release. */
        bool lfoEnvelopeMoves() const noexcept
        {
            const IntV active = envelopeState != voicestep::idleState;
            const IntV resting = (lfoState == static_cast<std::int32_t> (LFOEnvelope::idle)) |
                                 (lfoState == static_cast<std::int32_t> (LFOEnvelope::sustain));
            return simd::any (simd::andNot (active, resting));
        }
    };

    /** The LFO's value at each lane's phase, then the phase moves on (active lanes only). */
    VOZOZ_ALWAYS_INLINE static FloatV nextLfoValue (Lanes& s, IntV active,
                                                    const float* table) noexcept
    {
        const auto k = __builtin_convertvector(s.lfoPhase, IntV);
        if (simd::any (k != s.lfoIndex))
        {
            const auto k2 = (k + 1) & (LFO::tableSize - 1);
            for (int i = 0; i < W; ++i)
            {
                s.lfoHere[i] = table[k[i]];
                s.lfoSlope[i] = table[k2[i]];
            }
            s.lfoSlope -= s.lfoHere;
            s.lfoIndex = k;
        }
        const auto lfoValue = LFO::interpolate (s.lfoPhase, __builtin_convertvector(k, FloatV),
                                                s.lfoHere, s.lfoSlope);
        s.lfoOutput = simd::select (active, lfoValue, s.lfoOutput);
        s.lfoPhase = simd::select (active, LFO::advance (s.lfoPhase, s.lfoIncrement), s.lfoPhase);
        return lfoValue;
    }

    /** One oversampled sample of one group of voices: the steps of Voice::render, lane-wise.
        Where no lane's voice moves (see voiceMoves) the glide and amplitude envelope are
        skipped, and the LFO envelope where it rests: they would leave every lane as it is. */
    template <bool voiceMoves, bool lfoEnvelopeMoves>
    VOZOZ_ALWAYS_INLINE static void step (Lanes& s, const BlockSettings& settings,
                                          const VoiceBlock& block, const Constants& c,
                                          FloatV& outLeft, FloatV& outRight) noexcept
    {
        const IntV active = s.envelopeState != voicestep::idleState;

        if constexpr (voiceMoves)
            if (block.glideActive)
                voicestep::glide (s.glideFrequency, s.baseFrequency, s.glideSamplesLeft,
                                  s.envelopeState, active, c.target, settings.isGlideLegato);
        if constexpr (lfoEnvelopeMoves)
            LFOEnvelope::step (s.lfoState, s.lfoEnvValue, s.delayCounter, active, c.lfoEnvelope);

        const auto envelope = settings.isLfoEnv ? s.lfoEnvValue : FloatV {} + 1.0f;
        const auto lfoValue = nextLfoValue (s, active, c.table);
        const auto f =
            voicestep::frequency<FloatV, IntV> (s.baseFrequency, s.detuneFactor, envelope, lfoValue,
                                                block, voicestep::pitchLfoMoves (settings, block));
        s.frequency = simd::select (active, f, s.frequency);

        FloatV amplitude;
        if constexpr (voiceMoves)
        {
            IntV releasing;
            const auto position =
                voicestep::stepAmplitude (s.envelopeState, s.envelopeLevel, active,
                                          block.attackStep, block.releaseStep, releasing);
            amplitude = voicestep::releaseAmplitude (position, releasing);
            s.releaseOutput = simd::select (releasing, amplitude, s.releaseOutput);
        }
        else
        {
            amplitude = s.envelopeLevel;
        }

        // Idle lanes keep a stale frequency against a resting phase: the sawtooth leaves them
        // out, or they would look as if they jumped every sample.
        const auto t = s.phase;
        const auto dt = voicestep::phaseStep (s.frequency, c.oversampledRate);
        const auto saw = voicestep::sawtooth (t, dt, active);
        s.phase = simd::select (active, voicestep::advancePhase (t, dt), s.phase);

        // Noise, one draw per active voice.
        s.noiseSeed = active ? NoiseGenerator::advance (s.noiseSeed) : s.noiseSeed;

        const auto sample =
            voicestep::sample (amplitude, saw, s.noiseSeed, c.oscLevel, c.airLevel, s.velocityGain);
        outLeft = simd::select (active, sample * s.panLeft, FloatV {});
        outRight = simd::select (active, sample * s.panRight, FloatV {});
    }

    /** The first pairwise step of the eight-voice sum: voice i plus voice i + 4. */
    VOZOZ_ALWAYS_INLINE static Four foldToFour (const FloatV (&groups)[numGroups]) noexcept
    {
        if constexpr (W == 8)
            return __builtin_shufflevector (groups[0], groups[0], 0, 1, 2, 3) +
                   __builtin_shufflevector (groups[0], groups[0], 4, 5, 6, 7);
        else
            return groups[0] + groups[1];
    }

    /** The last two steps of the pairwise sum for one folded sample: (v0 + v2) + (v1 + v3). */
    VOZOZ_ALWAYS_INLINE static float finishSum (Four four) noexcept
    {
        const auto two =
            __builtin_shufflevector (four, four, 0, 1) + __builtin_shufflevector (four, four, 2, 3);
        return two[0] + two[1];
    }

    /** finishSum() for four samples at once, with the same additions. */
    VOZOZ_ALWAYS_INLINE static Four finishSums (const Four* folded) noexcept
    {
        const auto a = __builtin_shufflevector (folded[0], folded[1], 0, 1, 4, 5) +
                       __builtin_shufflevector (folded[0], folded[1], 2, 3, 6, 7);
        const auto b = __builtin_shufflevector (folded[2], folded[3], 0, 1, 4, 5) +
                       __builtin_shufflevector (folded[2], folded[3], 2, 3, 6, 7);
        return __builtin_shufflevector (a, b, 0, 2, 4, 6) +
               __builtin_shufflevector (a, b, 1, 3, 5, 7);
    }

    /** Renders samples [begin, end), at most runLength of them, with every group taking the
        same kind of step; then mixes and clips them. */
    template <bool voiceMoves, bool lfoEnvelopeMoves>
    VOZOZ_ALWAYS_INLINE static void
    renderRun (Lanes (&groups)[numGroups], const BlockSettings& settings, const VoiceBlock& block,
               const Constants& c, SoftClipper& clipper, float* left, float* right, int begin,
               int end) noexcept
    {
        // Sum the voices pairwise rather than one after another: a long chain of dependent
        // additions would be the loop's slowest part. The result differs from the scalar voices'
        // running sum only by rounding. The last two steps of the sum are made four samples
        // at a time, after the voices.
        Four foldedLeft[runLength], foldedRight[runLength];
        const auto count = end - begin;

        // No voice starts inside a run, so a group with no sounding lane stays silent. (One
        // that falls silent inside the run takes steps that change nothing.)
        bool sounding[numGroups];
        for (int g = 0; g < numGroups; ++g)
            sounding[g] = simd::any (groups[g].envelopeState != voicestep::idleState);

        FloatV outLeft[numGroups], outRight[numGroups];
        for (int i = 0; i < count; ++i)
        {
            for (int g = 0; g < numGroups; ++g)
            {
                if (sounding[g])
                {
                    step<voiceMoves, lfoEnvelopeMoves> (groups[g], settings, block, c, outLeft[g],
                                                        outRight[g]);
                }
                else
                {
                    outLeft[g] = FloatV {};
                    outRight[g] = FloatV {};
                }
            }
            foldedLeft[i] = foldToFour (outLeft);
            foldedRight[i] = foldToFour (outRight);
        }

        int i = 0;
        for (; i + 4 <= count; i += 4)
        {
            const auto sumLeft = finishSums (foldedLeft + i);
            const auto sumRight = finishSums (foldedRight + i);
            std::memcpy (left + begin + i, &sumLeft, sizeof (sumLeft));
            std::memcpy (right + begin + i, &sumRight, sizeof (sumRight));
        }
        for (; i < count; ++i)
        {
            left[begin + i] = finishSum (foldedLeft[i]);
            right[begin + i] = finishSum (foldedRight[i]);
        }

        clipper.processRun (left + begin, right + begin, count);
    }

    VOZOZ_ALWAYS_INLINE static bool render (std::array<Voice, VoiceBank::numLanes>& voices,
                                            const BlockSettings& settings, const VoiceBlock& block,
                                            const Constants& constants, SoftClipper& clipper,
                                            float* left, float* right, int numSamples) noexcept
    {
        Lanes groups[numGroups];
        for (int g = 0; g < numGroups; ++g)
            groups[g].gather (voices, g * W, settings.velocitySensitivityAmount);

        // Each run of samples takes the step that skips what cannot change in it; what may
        // is checked again at the start of every run.
        for (int begin = 0; begin < numSamples; begin += runLength)
        {
            const auto end = std::min (begin + runLength, numSamples);
            bool voiceMoves = false, lfoEnvelopeMoves = false;
            for (const auto& group : groups)
            {
                voiceMoves = voiceMoves || group.voiceMoves (block.glideActive);
                lfoEnvelopeMoves = lfoEnvelopeMoves || group.lfoEnvelopeMoves();
            }

            // Legato keeps a resting voice's glide start on the target; once is enough.
            if (! voiceMoves && block.glideActive && settings.isGlideLegato)
                for (auto& group : groups)
                    group.glideFrequency =
                        simd::select (group.envelopeState != voicestep::idleState,
                                      FloatV {} + constants.target, group.glideFrequency);

            // Plain calls, not a lambda: a lambda would be compiled without the caller's vector
            // target.
            if (voiceMoves && lfoEnvelopeMoves)
                renderRun<true, true> (groups, settings, block, constants, clipper, left, right,
                                       begin, end);
            else if (voiceMoves)
                renderRun<true, false> (groups, settings, block, constants, clipper, left, right,
                                        begin, end);
            else if (lfoEnvelopeMoves)
                renderRun<false, true> (groups, settings, block, constants, clipper, left, right,
                                        begin, end);
            else
                renderRun<false, false> (groups, settings, block, constants, clipper, left, right,
                                         begin, end);
        }

        for (int g = 0; g < numGroups; ++g)
            groups[g].scatter (voices, g * W);
        return clipper.isClipping();
    }
};
