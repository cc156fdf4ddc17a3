#pragma once

#include "BlockSettings.h"
#include "FastMath.h"
#include "LFO.h"
#include "LFOEnvelope.h"
#include "NoiseGenerator.h"

#include <atomic>
#include <cmath>
#include <cstdint>

/** Values the renderer works out once per block for every voice. */
struct VoiceBlock
{
    float attackStep = 1.0f;   // envelope level per oversampled sample in attack
    float releaseStep = 1.0f;  // release-curve position per oversampled sample
    float lfoRate = 5.0f;      // Hz
    float bendFactor = 1.0f;   // 2^(pbRange / 12 x smoothed bend)
    float tuneFactor = 1.0f;   // 2^(tune / 12)
    float lfoDepth = 0.0f;     // knob depth, -1..1
    float modLfoDepth = 0.0f;  // wheel and aftertouch depth
    bool glideActive = false;  // glide time above 0 in mono or unison mode
    float monoTarget = 440.0f; // Hz, where gliding voices head
};

/** What a voice shares with the processor: the block's settings and values, the alternating pan
    side, the processor's random generator and its count of voice starts. */
struct VoiceContext
{
    const BlockSettings* settings = nullptr;
    const VoiceBlock* block = nullptr;
    std::atomic<int>* panSide = nullptr;
    NoiseGenerator* random = nullptr;    // pan positions
    std::uint32_t* startCount = nullptr; // start order stamps; Voice::noteCounter when null
};

/** One sounding oscillator: PolyBLEP sawtooth plus noise, linear attack and exponential release,
    velocity gain, random pan and its own pitch LFO. Runs at eight times the host rate. */
class Voice
{
public:
    enum EnvelopeState
    {
        idle = 0,
        attack = 1,
        sustain = 2,
        release = 3
    };

    static constexpr int oversamplingFactor = 8;
    static constexpr float oscGain = 1.4142135f;
    static constexpr float airGain = 1.2f;
    /** e^-4: the release curve's floor. */
    static constexpr float curveFloor = 0.018315639f;
    static constexpr float curveRange = 0.98168439f;
    static constexpr float releaseCurveSlope = 4.0f;

    /** Eight times the host rate, and how to divide by it. */
    struct OversampledRate
    {
        explicit OversampledRate (double hostRate = 44100.0) noexcept
            : rate (hostRate * oversamplingFactor)
            , inverse (1.0 / rate)
            ,
            // A float frequency over this rate lies at least 2^-47 (relative) from a point
            // where rounding to float turns when the rate's odd part is below 2^22, as it is
            // for a whole host rate below 2^22 Hz; the product with the reciprocal is within
            // 2^-52 of the quotient, so both round to the same float.
            multiply (hostRate > 0.0 && hostRate < 4194304.0 && hostRate == std::floor (hostRate))
        {
        }

        double rate, inverse;
        bool multiply; // the product with the reciprocal rounds as the quotient does
    };

    /** Seeds this voice's own noise generator. */
    void setNoiseSeed (std::uint32_t seed) noexcept { noise.setSeed (seed); }

    /** Start order stamps for voices whose context has no count of its own; only their order
        matters. */
    static std::atomic<int> noteCounter;

    /** True when stamp a was taken before stamp b; stays right when the count wraps around. */
    static bool startedBefore (int a, int b) noexcept
    {
        return static_cast<std::int32_t> (static_cast<std::uint32_t> (a) -
                                          static_cast<std::uint32_t> (b)) < 0;
    }

    explicit Voice (VoiceContext context = {}) noexcept;

    void setContext (VoiceContext newContext) noexcept;

    /** Sets the host rate; the oscillator, LFO and LFO envelope run at eight times it. */
    void prepare (double hostSampleRate) noexcept;

    void randomizePanning() noexcept;
    void startNote (int note, float velocity, float ignored, int keepLevel) noexcept;
    /** startNote() for the note handling, which runs before the block's beginBlock(): the pan
        gains are left to beginBlock(), so a storm that restarts a voice many times in one block
        works them out once instead of at every start. */
    void startNoteBeforeBlock (int note, float velocity, int keepLevel) noexcept;
    void stopNote() noexcept;

    /** Refreshes what depends on the block's values: call after the MIDI, before rendering. */
    void beginBlock() noexcept;

    /** The next mono sample at the oversampled rate, before panning. */
    float getNextSample() noexcept;

    /** One oversampled step of a sounding voice: glide, pitch, sample and pan. */
    void render (float& left, float& right) noexcept;

    /** The amplitude the envelope gives right now. */
    float getCurrentAmplitude() const noexcept;

    bool isActive() const noexcept { return envelopeState != idle; }
    bool isHeld() const noexcept { return envelopeState == attack || envelopeState == sustain; }

    /** Step per oversampled sample for an envelope time in ms at a host rate. */
    static float envelopeStep (float milliseconds, double hostSampleRate) noexcept;
    /** Release-curve position to amplitude, (e^(-4 (1 - position)) - e^-4) / (1 - e^-4), for
        one voice or a vector of voice lanes. */
    template <typename Float>
    VOZOZ_ALWAYS_INLINE static Float releaseCurve (Float position) noexcept
    {
        return (fastmath::expRoundedOnce (-releaseCurveSlope * (1.0f - position)) - curveFloor) /
               curveRange;
    }

    double sampleRate = 44100.0;
    float frequency = 440.0f;
    float phase = 0.0f;
    int envelopeState = idle;
    float envelopeLevel = 0.0f;
    float releaseOutput = 0.0f;
    double envSampleRate = 44100.0;
    LFO lfo;
    int noteNumber = -1;
    float velocity = 1.0f;
    int noteId = 0;
    float panLeftGain = 1.0f;
    float panRightGain = 1.0f;
    float panPosition = 0.0f;
    float detuneOffset = 0.0f;
    float baseFrequency = 440.0f;
    float appliedSpread = -1.0f;
    float glideFrequency = 0.0f;
    float glideSamplesLeft = 0.0f;
    LFOEnvelope lfoEnvelope;

private:
    void updatePanGains (float spread) noexcept;
    int nextStartStamp() noexcept;
    float velocityGain() const noexcept;

    friend class VoiceBank;

    VoiceContext context;
    NoiseGenerator noise;
    float detuneFactor = 1.0f;
    OversampledRate oversampledRate;
};
