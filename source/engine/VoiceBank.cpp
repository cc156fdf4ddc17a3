#include "VoiceBank.h"

#include "FastMath.h"
#include "LFO.h"
#include "SimdTypes.h"
#include "SoftClipper.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// State numbers as plain ints, to compare with lanes.
constexpr std::int32_t voiceIdle = Voice::idle;
constexpr std::int32_t voiceAttack = Voice::attack;
constexpr std::int32_t voiceSustain = Voice::sustain;
constexpr std::int32_t voiceRelease = Voice::release;
constexpr std::int32_t lfoIdle = LFOEnvelope::idle;
constexpr std::int32_t lfoDelay = LFOEnvelope::delay;
constexpr std::int32_t lfoAttack = LFOEnvelope::attack;
constexpr std::int32_t lfoSustain = LFOEnvelope::sustain;
constexpr std::int32_t lfoRelease = LFOEnvelope::release;

/** What stays fixed for the block. */
struct BlockConstants
{
    std::int32_t delaySamples;
    float lfoAttackStep, lfoReleaseStep;
    bool lfoAttackIsZero;
    float inverseRate, target, oscLevel, airLevel;
    const float* table;
};

} // namespace

template <int W>
struct VoiceBank::Kernel
{
    // W lanes of each.
    using FloatV = typename simd::Lanes<W>::Float;
    using IntV = typename simd::Lanes<W>::Int;
    using UintV = typename simd::Lanes<W>::Unsigned;

    static constexpr int lanes = W;
    static constexpr int numGroups = VoiceBank::numLanes / W;

    VOZOZ_ALWAYS_INLINE static FloatV select (IntV mask, FloatV a, FloatV b) noexcept
    {
        return mask ? a : b;
    }
    VOZOZ_ALWAYS_INLINE static IntV select (IntV mask, IntV a, IntV b) noexcept
    {
        return mask ? a : b;
    }

    VOZOZ_ALWAYS_INLINE static bool any (IntV mask) noexcept
    {
        simd::Lanes<4>::Int four;
        if constexpr (W == 8)
            four = __builtin_shufflevector (mask, mask, 0, 1, 2, 3) |
                   __builtin_shufflevector (mask, mask, 4, 5, 6, 7);
        else
            four = mask;
#if defined(__SSE__)
        simd::Lanes<4>::Float bits;
        std::memcpy (&bits, &four, sizeof (bits));
        return __builtin_ia32_movmskps (bits) != 0;
#else
        return (four[0] | four[1] | four[2] | four[3]) != 0;
#endif
    }

    /** The last two steps of the pairwise sum for one folded sample. */
    VOZOZ_ALWAYS_INLINE static float finishSum (simd::Lanes<4>::Float four) noexcept
    {
        const auto two =
            __builtin_shufflevector (four, four, 0, 1) + __builtin_shufflevector (four, four, 2, 3);
        return two[0] + two[1];
    }

    /** The state of `lanes` voices, one per lane. */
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
            for (int i = 0; i < lanes; ++i)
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
                velocityGain[i] = (1.0f - velocitySensitivity) + v.velocity * velocitySensitivity;
                panLeft[i] = v.panLeftGain;
                panRight[i] = v.panRightGain;
                noiseSeed[i] = v.noise.getSeed();
            }
            lfoIndex = IntV {} - 1;
            lfoHere = FloatV {};
            lfoSlope = FloatV {};
        }

        /** True when a sounding lane is in its attack or release or glides. */
        bool voiceMoves (bool glideActive) const noexcept
        {
            const IntV active = envelopeState != 0;
            IntV moving = envelopeState != voiceSustain;
            if (glideActive)
                moving |= glideSamplesLeft > 0.0f;
            return any (active & moving);
        }

        /** True when a sounding lane's LFO envelope is in its delay, attack or release. */
        bool lfoEnvelopeMoves() const noexcept
        {
            const IntV active = envelopeState != 0;
            return any (active & ((lfoState == lfoDelay) | (lfoState == lfoAttack) |
                                  (lfoState == lfoRelease)));
        }

        void scatter (std::array<Voice, VoiceBank::numLanes>& voices, int first) const noexcept
        {
            for (int i = 0; i < lanes; ++i)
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
    };

    /** The LFO's value at each lane's phase, then the phase moves on (active lanes only). */
    VOZOZ_ALWAYS_INLINE static FloatV nextLfoValue (Lanes& s, IntV active,
                                                    const float* table) noexcept
    {
        const auto k = __builtin_convertvector(s.lfoPhase, IntV);
        if (any (k != s.lfoIndex))
        {
            const auto k2 = (k + 1) & (LFO::tableSize - 1);
            for (int i = 0; i < lanes; ++i)
            {
                s.lfoHere[i] = table[k[i]];
                s.lfoSlope[i] = table[k2[i]];
            }
            s.lfoSlope -= s.lfoHere;
            s.lfoIndex = k;
        }
        const auto lfoValue =
            s.lfoHere + (s.lfoPhase - __builtin_convertvector(k, FloatV)) * s.lfoSlope;
        s.lfoOutput = select (active, lfoValue, s.lfoOutput);
        auto nextPhase = s.lfoPhase + s.lfoIncrement;
        nextPhase = select (nextPhase >= static_cast<float> (LFO::tableSize),
                            nextPhase - static_cast<float> (LFO::tableSize), nextPhase);
        s.lfoPhase = select (active, nextPhase, s.lfoPhase);
        return lfoValue;
    }

    VOZOZ_ALWAYS_INLINE static void glide (Lanes& s, IntV active, const BlockSettings& settings,
                                           float target) noexcept
    {
        const IntV gliding =
            active & (s.glideSamplesLeft > 0.0f) & (s.envelopeState != voiceRelease);
        const IntV stepping = gliding & (s.glideSamplesLeft > 1.0f);
        const auto stepped = s.glideFrequency + (target - s.glideFrequency) / s.glideSamplesLeft;
        s.glideFrequency = select (stepping, stepped, s.glideFrequency);
        s.baseFrequency = select (stepping, s.glideFrequency,
                                  select (gliding, FloatV {} + target, s.baseFrequency));
        s.glideSamplesLeft = select (gliding, s.glideSamplesLeft - 1.0f, s.glideSamplesLeft);
        if (settings.isGlideLegato)
            s.glideFrequency = select (active & ~gliding, FloatV {} + target, s.glideFrequency);
    }

    /** One step of the LFO envelope from the state each lane starts the sample in. */
    VOZOZ_ALWAYS_INLINE static void stepLfoEnvelope (Lanes& s, IntV active,
                                                     const BlockConstants& c) noexcept
    {
        const IntV inDelay = active & (s.lfoState == lfoDelay);
        const IntV inAttack = active & (s.lfoState == lfoAttack);
        const IntV inRelease = active & (s.lfoState == lfoRelease);

        s.delayCounter = select (inDelay, s.delayCounter + 1, s.delayCounter);
        const IntV delayDone = inDelay & (s.delayCounter >= c.delaySamples);
        if (c.lfoAttackIsZero)
        {
            s.lfoEnvValue = select (delayDone, FloatV {} + 1.0f, s.lfoEnvValue);
            s.lfoState = select (delayDone, IntV {} + lfoSustain, s.lfoState);
        }
        else
        {
            s.lfoState = select (delayDone, IntV {} + lfoAttack, s.lfoState);
        }

        const auto rising = s.lfoEnvValue + c.lfoAttackStep;
        const IntV risen = inAttack & (rising >= 1.0f);
        s.lfoEnvValue = select (inAttack, select (risen, FloatV {} + 1.0f, rising), s.lfoEnvValue);
        s.lfoState = select (risen, IntV {} + lfoSustain, s.lfoState);

        const auto falling = s.lfoEnvValue - c.lfoReleaseStep;
        const IntV fallen = inRelease & (falling <= 0.0f);
        s.lfoEnvValue = select (inRelease, select (fallen, FloatV {}, falling), s.lfoEnvValue);
        s.lfoState = select (fallen, IntV {} + lfoIdle, s.lfoState);
    }

    /** One step of the amplitude envelope; returns the amplitude for this sample. */
    VOZOZ_ALWAYS_INLINE static FloatV stepAmplitude (Lanes& s, IntV active,
                                                     const VoiceBlock& block) noexcept
    {
        const IntV inAttack = active & (s.envelopeState == voiceAttack);
        const IntV inSustain = active & (s.envelopeState == voiceSustain);
        const IntV inRelease = active & (s.envelopeState == voiceRelease);

        const auto rising = s.envelopeLevel + block.attackStep;
        const IntV full = inAttack & (rising >= 1.0f);
        const auto falling = s.envelopeLevel - block.releaseStep;
        const IntV silent = inRelease & (falling <= 0.0f);
        FloatV curve = {};
        if (any (inRelease))
            curve = Voice::releaseCurve<FloatV, IntV> (falling);

        FloatV amplitude = {};
        amplitude = select (inAttack, select (full, FloatV {} + 1.0f, rising), amplitude);
        amplitude = select (inSustain, s.envelopeLevel, amplitude);
        amplitude = select (inRelease, curve, amplitude);
        s.releaseOutput = select (inRelease, curve, s.releaseOutput);
        s.envelopeLevel =
            select (inAttack, select (full, FloatV {} + 1.0f, rising), s.envelopeLevel);
        s.envelopeLevel = select (inRelease, select (silent, FloatV {}, falling), s.envelopeLevel);
        s.envelopeState = select (full, IntV {} + voiceSustain, s.envelopeState);
        s.envelopeState = select (silent, IntV {} + voiceIdle, s.envelopeState);
        return amplitude;
    }

    /** One oversampled sample of one group of voices: the steps of Voice::render, lane-wise.
        Where no lane's voice moves (see voiceMoves) the glide and amplitude envelope are
        skipped, and the LFO envelope where it rests: they would leave every lane as it is. */
    template <bool voiceMoves, bool lfoEnvelopeMoves>
    VOZOZ_ALWAYS_INLINE static void step (Lanes& s, const BlockSettings& settings,
                                          const VoiceBlock& block, const BlockConstants& c,
                                          FloatV& outLeft, FloatV& outRight) noexcept
    {
        const IntV active = s.envelopeState != 0;

        if constexpr (voiceMoves)
            if (block.glideActive)
                glide (s, active, settings, c.target);
        if constexpr (lfoEnvelopeMoves)
            stepLfoEnvelope (s, active, c);

        const auto envelope = settings.isLfoEnv ? s.lfoEnvValue : FloatV {} + 1.0f;
        auto f = s.baseFrequency * s.detuneFactor;
        const auto depth = envelope * block.lfoDepth + block.modLfoDepth;
        const auto lfoValue = nextLfoValue (s, active, c.table);

        // With no depth anywhere the factor is exactly 1: skip the exponential.
        if (settings.isLfoPitch && ! (block.lfoDepth == 0.0f && block.modLfoDepth == 0.0f))
            f *= fastmath::exp2<FloatV, IntV> (lfoValue * depth);
        f *= block.bendFactor;
        s.frequency = select (active, f * block.tuneFactor, s.frequency);

        FloatV amplitude;
        if constexpr (voiceMoves)
            amplitude = stepAmplitude (s, active, block);
        else
            amplitude = select (active, s.envelopeLevel, FloatV {});

        // PolyBLEP sawtooth.
        const auto t = s.phase;
        const auto dt = s.frequency * c.inverseRate;
        // Idle lanes keep a stale frequency against a resting phase: leave them out, or they
        // would look as if they jumped every sample.
        const IntV justAfterJump = active & (t < dt);
        const IntV justBeforeJump = active & (t > 1.0f - dt);
        FloatV rounded = {};
        if (any (justAfterJump | justBeforeJump)) // two samples per cycle
        {
            const auto x1 = t / dt;
            const auto x2 = (t - 1.0f) / dt;
            rounded = select (justAfterJump, 2.0f * x1 - x1 * x1 - 1.0f,
                              select (justBeforeJump, x2 * x2 + 2.0f * x2 + 1.0f, FloatV {}));
        }
        const auto saw = (1.0f - 2.0f * t) + rounded;
        auto next = t + dt;
        next = select (next >= 1.0f, next - 1.0f, next);
        s.phase = select (active, next, s.phase);

        // Noise, one draw per active voice.
        const UintV advanced = s.noiseSeed * NoiseGenerator::multiplier + NoiseGenerator::increment;
        s.noiseSeed = active ? advanced : s.noiseSeed;
        auto source = c.oscLevel * saw * Voice::oscGain;
        // Without air its term adds a zero, which leaves the sum as it is.
        if (c.airLevel != 0.0f)
        {
            const auto white =
                2.0f * (__builtin_convertvector(advanced >> 8, FloatV) * NoiseGenerator::scale) -
                1.0f;
            source = source + c.airLevel * white * Voice::airGain;
        }

        const auto sample = amplitude * source * s.velocityGain;
        outLeft = select (active, sample * s.panLeft, FloatV {});
        outRight = select (active, sample * s.panRight, FloatV {});
    }

    using Four = simd::Lanes<4>::Float;

    /** The first pairwise step of the eight-voice sum: voice i plus voice i + 4. */
    VOZOZ_ALWAYS_INLINE static Four foldToFour (const FloatV (&groups)[numGroups]) noexcept
    {
        if constexpr (W == 8)
            return __builtin_shufflevector (groups[0], groups[0], 0, 1, 2, 3) +
                   __builtin_shufflevector (groups[0], groups[0], 4, 5, 6, 7);
        else
            return groups[0] + groups[1];
    }

    /** Finishes the pairwise sum for four samples at once: (v0 + v2) + (v1 + v3) of each
        folded sample, the same additions sumLanes makes for one. */
    VOZOZ_ALWAYS_INLINE static Four finishSums (const Four* folded) noexcept
    {
        const auto a = __builtin_shufflevector (folded[0], folded[1], 0, 1, 4, 5) +
                       __builtin_shufflevector (folded[0], folded[1], 2, 3, 6, 7);
        const auto b = __builtin_shufflevector (folded[2], folded[3], 0, 1, 4, 5) +
                       __builtin_shufflevector (folded[2], folded[3], 2, 3, 6, 7);
        return __builtin_shufflevector (a, b, 0, 2, 4, 6) +
               __builtin_shufflevector (a, b, 1, 3, 5, 7);
    }

    static constexpr int runLength = 32;

    /** Renders samples [begin, end), at most runLength of them, with every group taking the
        same kind of step; then mixes and clips them. */
    template <bool voiceMoves, bool lfoEnvelopeMoves>
    VOZOZ_ALWAYS_INLINE static void
    renderRun (Lanes (&groups)[numGroups], const BlockSettings& settings, const VoiceBlock& block,
               const BlockConstants& c, SoftClipper& clipper, float* left, float* right, int begin,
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
            sounding[g] = any (groups[g].envelopeState != 0);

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
                                            SoftClipper& clipper, float* left, float* right,
                                            int numSamples, Layout layout) noexcept
    {
        const auto& voice0 = voices[0];
        const auto& times = settings.lfoEnvelopeTimes;
        const BlockConstants constants {
            static_cast<std::int32_t> (
                std::min (voice0.lfoEnvelope.delayLength (times.delayMs), 2147483647.0)),
            voice0.lfoEnvelope.stepFor (times.attackMs),
            voice0.lfoEnvelope.stepFor (times.releaseMs),
            times.attackMs <= 0.0f,
            voice0.inverseOversampledRate,
            block.monoTarget,
            settings.oscLevel,
            settings.airLevel,
            LFO::sineTable.data(),
        };

        if (layout == Layout::automatic)
        {
            const auto count = std::count_if (voices.begin(), voices.end(),
                                              [] (const Voice& v) { return v.isActive(); });
            layout =
                count <= maxVoicesOneByOne ? Layout::samplesAcrossLanes : Layout::voicesAcrossLanes;
        }
        if (layout == Layout::samplesAcrossLanes)
            return renderSolos (voices, settings, block, constants, clipper, left, right,
                                numSamples);

        Lanes groups[numGroups];
        for (int g = 0; g < numGroups; ++g)
            groups[g].gather (voices, g * lanes, settings.velocitySensitivityAmount);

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
                        select (group.envelopeState != 0, FloatV {} + constants.target,
                                group.glideFrequency);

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
            groups[g].scatter (voices, g * lanes);
        return clipper.isClipping();
    }

    // ---- Samples across the lanes, one voice at a time ----
    //
    // With few voices sounding, most lanes of the loop above idle. This loop instead puts W
    // consecutive samples of one voice in the lanes: what carries from one sample to the next
    // (the envelopes, the glide, the two phases and the noise seed) runs in plain scalar code,
    // and everything else, W samples at a time, with the very operations the voice lanes use,
    // so every value is bit for bit the one the other loop gives.

    static constexpr int chunkLength = 64;
    static_assert (chunkLength % W == 0);

    /** The noise recurrence jumped ahead: the seed after j + 1 steps is
        multipliers[j] x seed + offsets[j] (mod 2^32), for every sample of a chunk, so that
        each vector of seeds comes straight from the seed the chunk started with. */
    struct NoiseJump
    {
        std::uint32_t multipliers[chunkLength], offsets[chunkLength];
    };

    static constexpr NoiseJump makeNoiseJump() noexcept
    {
        NoiseJump jump {};
        std::uint32_t m = 1, o = 0;
        for (int j = 0; j < chunkLength; ++j)
        {
            m *= NoiseGenerator::multiplier;
            o = o * NoiseGenerator::multiplier + NoiseGenerator::increment;
            jump.multipliers[j] = m;
            jump.offsets[j] = o;
        }
        return jump;
    }

    static constexpr NoiseJump noiseJump = makeNoiseJump();

    /** One voice's state, held as scalars while it renders. */
    struct Solo
    {
        std::int32_t envelopeState, lfoState, delayCounter;
        float envelopeLevel, releaseOutput, phase, frequency, baseFrequency, glideFrequency,
            glideSamplesLeft;
        float lfoPhase, lfoIncrement, lfoOutput, lfoEnvValue;
        float detuneFactor, velocityGain, panLeft, panRight;
        std::uint32_t noiseSeed;

        void gather (const Voice& v, float velocitySensitivity) noexcept
        {
            envelopeState = v.envelopeState;
            envelopeLevel = v.envelopeLevel;
            releaseOutput = v.releaseOutput;
            phase = v.phase;
            frequency = v.frequency;
            baseFrequency = v.baseFrequency;
            glideFrequency = v.glideFrequency;
            glideSamplesLeft = v.glideSamplesLeft;
            lfoPhase = v.lfo.getPhase();
            lfoIncrement = v.lfo.getIncrement();
            lfoOutput = v.lfo.getValue();
            lfoState = static_cast<std::int32_t> (v.lfoEnvelope.getState());
            lfoEnvValue = v.lfoEnvelope.getValue();
            delayCounter = v.lfoEnvelope.delayCounter;
            detuneFactor = v.detuneFactor;
            velocityGain = (1.0f - velocitySensitivity) + v.velocity * velocitySensitivity;
            panLeft = v.panLeftGain;
            panRight = v.panRightGain;
            noiseSeed = v.noise.getSeed();
        }

        void scatter (Voice& v) const noexcept
        {
            v.envelopeState = envelopeState;
            v.envelopeLevel = envelopeLevel;
            v.releaseOutput = releaseOutput;
            v.phase = phase;
            v.frequency = frequency;
            v.baseFrequency = baseFrequency;
            v.glideFrequency = glideFrequency;
            v.glideSamplesLeft = glideSamplesLeft;
            v.lfo.setPhase (lfoPhase);
            v.lfo.value = lfoOutput;
            v.lfoEnvelope.state = static_cast<LFOEnvelope::State> (lfoState);
            v.lfoEnvelope.value = lfoEnvValue;
            v.lfoEnvelope.delayCounter = delayCounter;
            v.noise.setSeed (noiseSeed);
        }

        /** The steps that carry from one sample to the next, up to the LFO's phase: glide, LFO
            envelope, LFO phase and amplitude envelope, as glide(), stepLfoEnvelope(),
            nextLfoValue() and stepAmplitude() do them for one lane. Stores what the rest of
            the sample needs; returns false when the voice is idle and has no sample. */
        VOZOZ_ALWAYS_INLINE bool stepScalar (const BlockSettings& settings, const VoiceBlock& block,
                                             const BlockConstants& c, float& base, float& envelope,
                                             float& lfoAt, float& level,
                                             std::int32_t& releasing) noexcept
        {
            if (envelopeState == voiceIdle)
                return false;

            if (block.glideActive)
            {
                const bool gliding = glideSamplesLeft > 0.0f && envelopeState != voiceRelease;
                if (gliding)
                {
                    if (glideSamplesLeft > 1.0f)
                    {
                        glideFrequency =
                            glideFrequency + (c.target - glideFrequency) / glideSamplesLeft;
                        baseFrequency = glideFrequency;
                    }
                    else
                    {
                        baseFrequency = c.target;
                    }
                    glideSamplesLeft = glideSamplesLeft - 1.0f;
                }
                else if (settings.isGlideLegato)
                {
                    glideFrequency = c.target;
                }
            }

            switch (lfoState)
            {
                case lfoDelay:
                    delayCounter = delayCounter + 1;
                    if (delayCounter >= c.delaySamples)
                    {
                        if (c.lfoAttackIsZero)
                        {
                            lfoEnvValue = 1.0f;
                            lfoState = lfoSustain;
                        }
                        else
                        {
                            lfoState = lfoAttack;
                        }
                    }
                    break;
                case lfoAttack:
                {
                    const auto rising = lfoEnvValue + c.lfoAttackStep;
                    lfoEnvValue = rising >= 1.0f ? 1.0f : rising;
                    if (rising >= 1.0f)
                        lfoState = lfoSustain;
                    break;
                }
                case lfoRelease:
                {
                    const auto falling = lfoEnvValue - c.lfoReleaseStep;
                    lfoEnvValue = falling <= 0.0f ? 0.0f : falling;
                    if (falling <= 0.0f)
                        lfoState = lfoIdle;
                    break;
                }
                default:
                    break;
            }

            envelope = settings.isLfoEnv ? lfoEnvValue : 1.0f;
            base = baseFrequency;
            lfoAt = lfoPhase;
            auto nextPhase = lfoPhase + lfoIncrement;
            if (nextPhase >= static_cast<float> (LFO::tableSize))
                nextPhase = nextPhase - static_cast<float> (LFO::tableSize);
            lfoPhase = nextPhase;

            releasing = 0;
            switch (envelopeState)
            {
                case voiceAttack:
                {
                    const auto rising = envelopeLevel + block.attackStep;
                    envelopeLevel = rising >= 1.0f ? 1.0f : rising;
                    if (rising >= 1.0f)
                        envelopeState = voiceSustain;
                    break;
                }
                case voiceRelease:
                {
                    const auto falling = envelopeLevel - block.releaseStep;
                    level = falling;
                    releasing = -1;
                    envelopeLevel = falling <= 0.0f ? 0.0f : falling;
                    if (falling <= 0.0f)
                        envelopeState = voiceIdle;
                    return true;
                }
                default:
                    break;
            }
            level = envelopeLevel;
            return true;
        }

        /** True when nothing but the two phases and the noise moves: sustaining, the LFO
            envelope at rest and no glide under way. */
        bool isSteady (const BlockSettings& settings, const VoiceBlock& block) const noexcept
        {
            return envelopeState == voiceSustain &&
                   (lfoState == lfoIdle || lfoState == lfoSustain) &&
                   ! (block.glideActive && (glideSamplesLeft > 0.0f || settings.isGlideLegato));
        }
    };

    template <typename T>
    VOZOZ_ALWAYS_INLINE static T loadLanes (const void* p) noexcept
    {
        T v;
        std::memcpy (&v, p, sizeof (v));
        return v;
    }

    template <typename T>
    VOZOZ_ALWAYS_INLINE static void storeLanes (void* p, T v) noexcept
    {
        std::memcpy (p, &v, sizeof (v));
    }

    /** Renders count (at most chunkLength) samples of one voice into out (zeros after it falls
        silent). Steady: the voice was steady (see isSteady) when the chunk began, so its
        frequency before the LFO, its LFO envelope and its level stay as they are. */
    /** What one voice's chunk passes from one step to the next. */
    struct SoloChunk
    {
        alignas (64) float level[chunkLength], dt[chunkLength], t[chunkLength];
        int sounding;
        bool steady; // level[] unused: the voice's level held
    };

    /** The first steps for one voice: the recurrences up to the LFO phase, then the LFO, the
        frequency and the amplitude W samples at a time. */
    template <bool steady>
    VOZOZ_ALWAYS_INLINE static void startSolo (Solo& v, const BlockSettings& settings,
                                               const VoiceBlock& block, const BlockConstants& c,
                                               SoloChunk& chunk, int count) noexcept
    {
        alignas (64) float base[chunkLength], envelope[chunkLength], lfoAt[chunkLength];
        alignas (64) std::int32_t releasing[chunkLength];
        auto* level = chunk.level;
        auto* dt = chunk.dt;

        int sounding = 0, lastReleasing = -1;
        if constexpr (steady)
        {
            auto lfoPhase = v.lfoPhase;
            for (; sounding < count; ++sounding)
            {
                lfoAt[sounding] = lfoPhase;
                auto nextPhase = lfoPhase + v.lfoIncrement;
                if (nextPhase >= static_cast<float> (LFO::tableSize))
                    nextPhase = nextPhase - static_cast<float> (LFO::tableSize);
                lfoPhase = nextPhase;
            }
            v.lfoPhase = lfoPhase;
        }
        else
        {
            while (sounding < count &&
                   v.stepScalar (settings, block, c, base[sounding], envelope[sounding],
                                 lfoAt[sounding], level[sounding], releasing[sounding]))
            {
                if (releasing[sounding] != 0)
                    lastReleasing = sounding;
                ++sounding;
            }
        }

        // Lanes past the last sample compute something harmless that nobody reads.
        const auto padded = (sounding + W - 1) / W * W;
        for (int n = sounding; n < padded; ++n)
        {
            base[n] = envelope[n] = lfoAt[n] = level[n] = 0.0f;
            releasing[n] = 0;
        }

        const bool pitchLfo =
            settings.isLfoPitch && ! (block.lfoDepth == 0.0f && block.modLfoDepth == 0.0f);
        const auto steadyEnvelope = settings.isLfoEnv ? v.lfoEnvValue : 1.0f;
        FloatV lastLfo = {}, lastFrequency = {};
        for (int n = 0; n < padded; n += W)
        {
            const auto phaseAt = loadLanes<FloatV> (lfoAt + n);
            const auto k = __builtin_convertvector(phaseAt, IntV);
            const auto k2 = (k + 1) & (LFO::tableSize - 1);
            FloatV here, ahead;
            if (! any (k != k[0]))
            {
                // The phase moves a small fraction of an entry per sample: all W samples
                // usually read the same two entries.
                here = FloatV {} + c.table[k[0]];
                ahead = FloatV {} + c.table[k2[0]];
            }
            else
            {
                for (int i = 0; i < W; ++i)
                {
                    here[i] = c.table[k[i]];
                    ahead[i] = c.table[k2[i]];
                }
            }
            const auto slope = ahead - here;
            const auto lfoValue = here + (phaseAt - __builtin_convertvector(k, FloatV)) * slope;

            FloatV f, depth;
            if constexpr (steady)
            {
                f = FloatV {} + v.baseFrequency * v.detuneFactor;
                depth = FloatV {} + (steadyEnvelope * block.lfoDepth + block.modLfoDepth);
            }
            else
            {
                f = loadLanes<FloatV> (base + n) * v.detuneFactor;
                depth = loadLanes<FloatV> (envelope + n) * block.lfoDepth + block.modLfoDepth;
            }
            if (pitchLfo)
                f *= fastmath::exp2<FloatV, IntV> (lfoValue * depth);
            f *= block.bendFactor;
            const auto frequency = f * block.tuneFactor;
            storeLanes (dt + n, frequency * c.inverseRate);
            lastLfo = lfoValue;
            lastFrequency = frequency;

            if constexpr (! steady)
            {
                const auto inRelease = loadLanes<IntV> (releasing + n);
                if (any (inRelease))
                {
                    const auto position = loadLanes<FloatV> (level + n);
                    storeLanes (
                        level + n,
                        select (inRelease, Voice::releaseCurve<FloatV, IntV> (position), position));
                }
            }
        }

        if (sounding > 0)
        {
            const auto last = (sounding - 1) % W;
            v.lfoOutput = lastLfo[last];
            v.frequency = lastFrequency[last];
        }
        if (lastReleasing >= 0)
            v.releaseOutput = level[lastReleasing];

        chunk.sounding = sounding;
        chunk.steady = steady;
    }

    /** The oscillator phases of V voices side by side, sample after sample, so that their
        chains of additions overlap. */
    template <int V>
    VOZOZ_ALWAYS_INLINE static void advancePhases (Solo* const* solos,
                                                   SoloChunk* const* chunks) noexcept
    {
        int common = chunkLength;
        float phase[V];
        for (int k = 0; k < V; ++k)
        {
            common = std::min (common, chunks[k]->sounding);
            phase[k] = solos[k]->phase;
        }
        for (int n = 0; n < common; ++n)
            for (int k = 0; k < V; ++k)
            {
                chunks[k]->t[n] = phase[k];
                auto next = phase[k] + chunks[k]->dt[n];
                if (next >= 1.0f)
                    next = next - 1.0f;
                phase[k] = next;
            }
        for (int k = 0; k < V; ++k)
        {
            auto& chunk = *chunks[k];
            for (int n = common; n < chunk.sounding; ++n)
            {
                chunk.t[n] = phase[k];
                auto next = phase[k] + chunk.dt[n];
                if (next >= 1.0f)
                    next = next - 1.0f;
                phase[k] = next;
            }
            solos[k]->phase = phase[k];
            const auto padded = (chunk.sounding + W - 1) / W * W;
            for (int n = chunk.sounding; n < padded; ++n)
                chunk.t[n] = 0.5f;
        }
    }

    /** The last step for one voice: sawtooth, noise, amplitude and pan, W samples at a time,
        into out (zeros after the voice falls silent). */
    VOZOZ_ALWAYS_INLINE static void finishSolo (Solo& v, const BlockConstants& c,
                                                const SoloChunk& chunk, float* outLeft,
                                                float* outRight, int count) noexcept
    {
        const auto* level = chunk.level;
        const auto* dt = chunk.dt;
        const auto* t = chunk.t;
        const auto sounding = chunk.sounding;
        const auto padded = (sounding + W - 1) / W * W;
        const auto seed = v.noiseSeed;
        for (int n = 0; n < padded; n += W)
        {
            const auto tn = loadLanes<FloatV> (t + n);
            const auto dtn = loadLanes<FloatV> (dt + n);
            const IntV justAfterJump = tn < dtn;
            const IntV justBeforeJump = tn > 1.0f - dtn;
            FloatV rounded = {};
            if (any (justAfterJump | justBeforeJump))
            {
                const auto x1 = tn / dtn;
                const auto x2 = (tn - 1.0f) / dtn;
                rounded = select (justAfterJump, 2.0f * x1 - x1 * x1 - 1.0f,
                                  select (justBeforeJump, x2 * x2 + 2.0f * x2 + 1.0f, FloatV {}));
            }
            const auto saw = (1.0f - 2.0f * tn) + rounded;

            const UintV advanced = seed * loadLanes<UintV> (noiseJump.multipliers + n) +
                                   loadLanes<UintV> (noiseJump.offsets + n);
            auto source = c.oscLevel * saw * Voice::oscGain;
            if (c.airLevel != 0.0f)
            {
                const auto white = 2.0f * (__builtin_convertvector(advanced >> 8, FloatV) *
                                           NoiseGenerator::scale) -
                                   1.0f;
                source = source + c.airLevel * white * Voice::airGain;
            }

            const auto amplitude =
                chunk.steady ? FloatV {} + v.envelopeLevel : loadLanes<FloatV> (level + n);
            const auto sample = amplitude * source * v.velocityGain;
            storeLanes (outLeft + n, sample * v.panLeft);
            storeLanes (outRight + n, sample * v.panRight);

            if (n + W >= sounding && sounding > 0 && n < sounding)
                v.noiseSeed = advanced[(sounding - 1) % W];
        }
        for (int n = sounding; n < count; ++n)
            outLeft[n] = outRight[n] = 0.0f;
    }

    /** out = a + b sample by sample, where either may be missing (nullptr); returns the sum's
        buffer or nullptr. The voices' pairwise sum with silent voices left out. */
    VOZOZ_ALWAYS_INLINE static const float* addBuffers (const float* a, const float* b, float* out,
                                                        int count) noexcept
    {
        if (a == nullptr)
            return b;
        if (b == nullptr)
            return a;
        for (int n = 0; n < count; n += W)
            storeLanes (out + n, loadLanes<FloatV> (a + n) + loadLanes<FloatV> (b + n));
        return out;
    }

    /** Every sounding voice on its own, then mixed in the same pairwise order as the voice
        lanes: ((v0 + v4) + (v2 + v6)) + ((v1 + v5) + (v3 + v7)). A voice that is silent adds
        nothing here where there it adds a zero, which changes at most the sign of a zero. */
    VOZOZ_ALWAYS_INLINE static bool renderSolos (std::array<Voice, VoiceBank::numLanes>& voices,
                                                 const BlockSettings& settings,
                                                 const VoiceBlock& block, const BlockConstants& c,
                                                 SoftClipper& clipper, float* left, float* right,
                                                 int numSamples) noexcept
    {
        Solo solos[VoiceBank::numLanes];
        bool sounding[VoiceBank::numLanes];
        for (size_t i = 0; i < voices.size(); ++i)
        {
            sounding[i] = voices[i].isActive();
            if (sounding[i])
                solos[i].gather (voices[i], settings.velocitySensitivityAmount);
        }

        alignas (64) float voiceLeft[VoiceBank::numLanes][chunkLength];
        alignas (64) float voiceRight[VoiceBank::numLanes][chunkLength];
        alignas (64) float sumLeft[3][chunkLength], sumRight[3][chunkLength];
        SoloChunk chunks[VoiceBank::numLanes];

        for (int begin = 0; begin < numSamples; begin += chunkLength)
        {
            const auto count = std::min (chunkLength, numSamples - begin);
            const float* l[VoiceBank::numLanes] = {};
            const float* r[VoiceBank::numLanes] = {};
            Solo* active[VoiceBank::numLanes];
            SoloChunk* activeChunks[VoiceBank::numLanes];
            int numActive = 0;
            for (int i = 0; i < VoiceBank::numLanes; ++i)
            {
                if (! sounding[i])
                    continue;
                if (solos[i].isSteady (settings, block))
                    startSolo<true> (solos[i], settings, block, c, chunks[i], count);
                else
                    startSolo<false> (solos[i], settings, block, c, chunks[i], count);
                active[numActive] = &solos[i];
                activeChunks[numActive] = &chunks[i];
                ++numActive;
            }

            // Up to four chains of additions side by side.
            for (int k = 0; k < numActive; k += 4)
            {
                switch (std::min (4, numActive - k))
                {
                    case 1:
                        advancePhases<1> (active + k, activeChunks + k);
                        break;
                    case 2:
                        advancePhases<2> (active + k, activeChunks + k);
                        break;
                    case 3:
                        advancePhases<3> (active + k, activeChunks + k);
                        break;
                    default:
                        advancePhases<4> (active + k, activeChunks + k);
                        break;
                }
            }

            for (int i = 0; i < VoiceBank::numLanes; ++i)
            {
                if (! sounding[i])
                    continue;
                finishSolo (solos[i], c, chunks[i], voiceLeft[i], voiceRight[i], count);
                l[i] = voiceLeft[i];
                r[i] = voiceRight[i];
                sounding[i] = solos[i].envelopeState != voiceIdle;
            }

            const auto padded = (count + W - 1) / W * W;
            const float* pairsLeft[4];
            const float* pairsRight[4];
            for (int i = 0; i < 4; ++i)
            {
                // Only two pair sums can be new buffers at once: 0 and 1 go to the scratch,
                // 2 and 3 are added into them or stand alone.
                pairsLeft[i] =
                    addBuffers (l[i], l[i + 4], i < 2 ? sumLeft[i] : voiceLeft[i], padded);
                pairsRight[i] =
                    addBuffers (r[i], r[i + 4], i < 2 ? sumRight[i] : voiceRight[i], padded);
            }
            const auto* evenLeft = addBuffers (pairsLeft[0], pairsLeft[2], sumLeft[0], padded);
            const auto* oddLeft = addBuffers (pairsLeft[1], pairsLeft[3], sumLeft[1], padded);
            const auto* evenRight = addBuffers (pairsRight[0], pairsRight[2], sumRight[0], padded);
            const auto* oddRight = addBuffers (pairsRight[1], pairsRight[3], sumRight[1], padded);
            const auto* mixLeft = addBuffers (evenLeft, oddLeft, sumLeft[2], padded);
            const auto* mixRight = addBuffers (evenRight, oddRight, sumRight[2], padded);

            if (mixLeft != nullptr)
            {
                std::memcpy (left + begin, mixLeft, sizeof (float) * static_cast<size_t> (count));
                std::memcpy (right + begin, mixRight, sizeof (float) * static_cast<size_t> (count));
            }
            else
            {
                std::fill (left + begin, left + begin + count, 0.0f);
                std::fill (right + begin, right + begin + count, 0.0f);
            }
            clipper.processRun (left + begin, right + begin, count);
        }

        for (size_t i = 0; i < voices.size(); ++i)
            if (voices[i].isActive())
                solos[i].scatter (voices[i]);
        return clipper.isClipping();
    }
};

/** The eight voices run as 8 / W groups of W lanes. */
bool VoiceBank::renderFourLanes (std::array<Voice, numLanes>& voices, const BlockSettings& settings,
                                 const VoiceBlock& block, SoftClipper& clipper, float* left,
                                 float* right, int numSamples, Layout layout) noexcept
{
    return Kernel<4>::render (voices, settings, block, clipper, left, right, numSamples, layout);
}

#if defined(__x86_64__) || defined(__i386__)
// The same loop with all eight voices in one AVX2 register, chosen at run time. The project is
// compiled without contracting a * b + c into fused multiply-adds, so every lane still rounds
// exactly as the scalar voice does.
__attribute__ ((target ("avx2"))) bool
VoiceBank::renderEightLanes (std::array<Voice, numLanes>& voices, const BlockSettings& settings,
                             const VoiceBlock& block, SoftClipper& clipper, float* left,
                             float* right, int numSamples, Layout layout) noexcept
{
    return Kernel<8>::render (voices, settings, block, clipper, left, right, numSamples, layout);
}

// Again, for processors with AVX-512VL: still eight lanes of 256 bits, but its 32 vector
// registers hold the voice state that AVX2's 16 have to spill.
__attribute__ ((target ("avx2,avx512f,avx512vl,avx512dq"))) bool
VoiceBank::renderEightLanesWide (std::array<Voice, numLanes>& voices, const BlockSettings& settings,
                                 const VoiceBlock& block, SoftClipper& clipper, float* left,
                                 float* right, int numSamples, Layout layout) noexcept
{
    return Kernel<8>::render (voices, settings, block, clipper, left, right, numSamples, layout);
}

namespace
{
const bool cpuHasAvx2 = __builtin_cpu_supports ("avx2");
const bool cpuHasAvx512 = cpuHasAvx2 && __builtin_cpu_supports ("avx512f") &&
                          __builtin_cpu_supports ("avx512vl") &&
                          __builtin_cpu_supports ("avx512dq");
} // namespace

bool VoiceBank::supports (Path path) noexcept
{
    switch (path)
    {
        case Path::eightLanesAvx2:
            return cpuHasAvx2;
        case Path::eightLanesAvx512:
            return cpuHasAvx512;
        case Path::automatic:
        case Path::fourLanes:
            break;
    }
    return true;
}

bool VoiceBank::render (std::array<Voice, numLanes>& voices, const BlockSettings& settings,
                        const VoiceBlock& block, SoftClipper& clipper, float* left, float* right,
                        int numSamples, Path path, Layout layout) noexcept
{
    if (path == Path::automatic)
        path = cpuHasAvx512 ? Path::eightLanesAvx512
                            : (cpuHasAvx2 ? Path::eightLanesAvx2 : Path::fourLanes);
    if (path == Path::eightLanesAvx512 && cpuHasAvx512)
        return renderEightLanesWide (voices, settings, block, clipper, left, right, numSamples,
                                     layout);
    if (path == Path::eightLanesAvx2 && cpuHasAvx2)
        return renderEightLanes (voices, settings, block, clipper, left, right, numSamples, layout);
    return renderFourLanes (voices, settings, block, clipper, left, right, numSamples, layout);
}
#else
bool VoiceBank::supports (Path path) noexcept
{
    return path == Path::automatic || path == Path::fourLanes;
}

bool VoiceBank::render (std::array<Voice, numLanes>& voices, const BlockSettings& settings,
                        const VoiceBlock& block, SoftClipper& clipper, float* left, float* right,
                        int numSamples, Path, Layout layout) noexcept
{
    return renderFourLanes (voices, settings, block, clipper, left, right, numSamples, layout);
}
#endif
