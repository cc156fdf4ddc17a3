#pragma once

// The voice bank's loop with consecutive samples of one voice across the lanes; included by
// VoiceBank.cpp alone, which compiles it once for each vector width.

#include "SoftClipper.h"
#include "VoiceBank.h"
#include "VoiceSteps.h"

#include <algorithm>
#include <cstring>

/** With few voices sounding, most lanes of the voice-per-lane loop idle. This loop instead puts W
    consecutive samples of one voice in the lanes: what carries from one sample to the next (the
    envelopes, the glide, the two phases and the noise seed) runs one sample at a time, and
    everything else W samples at a time. Both take the very steps the other loop takes, so every
    value is bit for bit the one it gives. */
template <int W>
struct VoiceBank::SoloLoop
{
    using FloatV = typename simd::Lanes<W>::Float;
    using IntV = typename simd::Lanes<W>::Int;
    using UintV = typename simd::Lanes<W>::Unsigned;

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
            o = NoiseGenerator::advance (o);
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
            velocityGain = voicestep::velocityGain (v.velocity, velocitySensitivity);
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
            envelope, LFO phase and amplitude envelope. Stores what the rest of the sample
            needs; returns false when the voice is idle and has no sample. */
        VOZOZ_ALWAYS_INLINE bool stepOne (const BlockSettings& settings, const VoiceBlock& block,
                                          const Constants& c, float& base, float& envelope,
                                          float& lfoAt, float& level,
                                          std::int32_t& releasing) noexcept
        {
            if (envelopeState == voicestep::idleState)
                return false;

            if (block.glideActive)
                voicestep::glide (glideFrequency, baseFrequency, glideSamplesLeft, envelopeState,
                                  true, c.target, settings.isGlideLegato);
            LFOEnvelope::step (lfoState, lfoEnvValue, delayCounter, true, c.lfoEnvelope);

            envelope = settings.isLfoEnv ? lfoEnvValue : 1.0f;
            base = baseFrequency;
            lfoAt = lfoPhase;
            lfoPhase = LFO::advance (lfoPhase, lfoIncrement);

            bool inRelease = false;
            level = voicestep::stepAmplitude (envelopeState, envelopeLevel, true, block.attackStep,
                                              block.releaseStep, inRelease);
            releasing = inRelease ? -1 : 0;
            return true;
        }

        /** True when nothing but the two phases and the noise moves: sustaining, the LFO
            envelope at rest and no glide under way. */
        bool isSteady (const BlockSettings& settings, const VoiceBlock& block) const noexcept
        {
            return envelopeState == voicestep::sustainState &&
                   (lfoState == LFOEnvelope::idle || lfoState == LFOEnvelope::sustain) &&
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

    /** Samples rounded up to whole vectors. */
    static constexpr int padded (int samples) noexcept { return (samples + W - 1) / W * W; }

    /** What one voice's chunk passes from one stage to the next. */
    struct SoloChunk
    {
        alignas (64) float level[chunkLength], dt[chunkLength], t[chunkLength];
        int sounding;
        bool steady; // level[] unused: the voice's level held
    };

    /** The first stage for one voice: the recurrences up to the LFO phase, one sample at a time,
        then the LFO, the frequency and the amplitude W samples at a time. Steady: the voice was
        steady (see isSteady) when the chunk began, so its frequency before the LFO, its LFO
        envelope and its level stay as they are. */
    template <bool steady>
    VOZOZ_ALWAYS_INLINE static void startSolo (Solo& v, const BlockSettings& settings,
                                               const VoiceBlock& block, const Constants& c,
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
                lfoPhase = LFO::advance (lfoPhase, v.lfoIncrement);
            }
            v.lfoPhase = lfoPhase;
        }
        else
        {
            while (sounding < count &&
                   v.stepOne (settings, block, c, base[sounding], envelope[sounding],
                              lfoAt[sounding], level[sounding], releasing[sounding]))
            {
                if (releasing[sounding] != 0)
                    lastReleasing = sounding;
                ++sounding;
            }
        }

        // Lanes past the last sample compute something harmless that nobody reads.
        const auto end = padded (sounding);
        for (int n = sounding; n < end; ++n)
        {
            base[n] = envelope[n] = lfoAt[n] = level[n] = 0.0f;
            releasing[n] = 0;
        }

        const bool pitchLfo = voicestep::pitchLfoMoves (settings, block);
        const auto steadyEnvelope = settings.isLfoEnv ? v.lfoEnvValue : 1.0f;
        FloatV lastLfo = {}, lastFrequency = {};
        for (int n = 0; n < end; n += W)
        {
            const auto phaseAt = loadLanes<FloatV> (lfoAt + n);
            const auto k = __builtin_convertvector(phaseAt, IntV);
            const auto k2 = (k + 1) & (LFO::tableSize - 1);
            FloatV here, ahead;
            if (! simd::any (k != k[0]))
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
            const auto lfoValue =
                LFO::interpolate (phaseAt, __builtin_convertvector(k, FloatV), here, ahead - here);

            FloatV frequency;
            if constexpr (steady)
                frequency = voicestep::frequency<FloatV, IntV> (
                    FloatV {} + v.baseFrequency, FloatV {} + v.detuneFactor,
                    FloatV {} + steadyEnvelope, lfoValue, block, pitchLfo);
            else
                frequency = voicestep::frequency<FloatV, IntV> (
                    loadLanes<FloatV> (base + n), FloatV {} + v.detuneFactor,
                    loadLanes<FloatV> (envelope + n), lfoValue, block, pitchLfo);
            storeLanes (dt + n, voicestep::phaseStep (frequency, c.oversampledRate));
            lastLfo = lfoValue;
            lastFrequency = frequency;

            if constexpr (! steady)
                storeLanes (level + n,
                            voicestep::releaseAmplitude (loadLanes<FloatV> (level + n),
                                                         loadLanes<IntV> (releasing + n)));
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
                phase[k] = voicestep::advancePhase (phase[k], chunks[k]->dt[n]);
            }
        for (int k = 0; k < V; ++k)
        {
            auto& chunk = *chunks[k];
            for (int n = common; n < chunk.sounding; ++n)
            {
                chunk.t[n] = phase[k];
                phase[k] = voicestep::advancePhase (phase[k], chunk.dt[n]);
            }
            solos[k]->phase = phase[k];
            for (int n = chunk.sounding; n < padded (chunk.sounding); ++n)
                chunk.t[n] = 0.5f;
        }
    }

    /** The last stage for one voice: sawtooth, noise, amplitude and pan, W samples at a time,
        into out (zeros after the voice falls silent). */
    VOZOZ_ALWAYS_INLINE static void finishSolo (Solo& v, const Constants& c, const SoloChunk& chunk,
                                                float* outLeft, float* outRight, int count) noexcept
    {
        const auto sounding = chunk.sounding;
        const auto seed = v.noiseSeed;
        for (int n = 0; n < padded (sounding); n += W)
        {
            const auto saw =
                voicestep::sawtooth (loadLanes<FloatV> (chunk.t + n),
                                     loadLanes<FloatV> (chunk.dt + n), simd::allLanes<IntV>());
            const UintV seeds = seed * loadLanes<UintV> (noiseJump.multipliers + n) +
                                loadLanes<UintV> (noiseJump.offsets + n);
            const auto amplitude =
                chunk.steady ? FloatV {} + v.envelopeLevel : loadLanes<FloatV> (chunk.level + n);
            const auto sample = voicestep::sample (amplitude, saw, seeds, c.oscLevel, c.airLevel,
                                                   FloatV {} + v.velocityGain);
            storeLanes (outLeft + n, sample * v.panLeft);
            storeLanes (outRight + n, sample * v.panRight);

            if (n + W >= sounding && sounding > 0 && n < sounding)
                v.noiseSeed = seeds[(sounding - 1) % W];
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
    VOZOZ_ALWAYS_INLINE static bool render (std::array<Voice, VoiceBank::numLanes>& voices,
                                            const BlockSettings& settings, const VoiceBlock& block,
                                            const Constants& c, SoftClipper& clipper, float* left,
                                            float* right, int numSamples) noexcept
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
                sounding[i] = solos[i].envelopeState != voicestep::idleState;
            }

            const auto width = padded (count);
            const float* pairsLeft[4];
            const float* pairsRight[4];
            for (int i = 0; i < 4; ++i)
            {
                // Only two pair sums can be new buffers at once: 0 and 1 go to the scratch,
                // 2 and 3 are added into them or stand alone.
                pairsLeft[i] =
                    addBuffers (l[i], l[i + 4], i < 2 ? sumLeft[i] : voiceLeft[i], width);
                pairsRight[i] =
                    addBuffers (r[i], r[i + 4], i < 2 ? sumRight[i] : voiceRight[i], width);
            }
            const auto* evenLeft = addBuffers (pairsLeft[0], pairsLeft[2], sumLeft[0], width);
            const auto* oddLeft = addBuffers (pairsLeft[1], pairsLeft[3], sumLeft[1], width);
            const auto* evenRight = addBuffers (pairsRight[0], pairsRight[2], sumRight[0], width);
            const auto* oddRight = addBuffers (pairsRight[1], pairsRight[3], sumRight[1], width);
            const auto* mixLeft = addBuffers (evenLeft, oddLeft, sumLeft[2], width);
            const auto* mixRight = addBuffers (evenRight, oddRight, sumRight[2], width);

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
