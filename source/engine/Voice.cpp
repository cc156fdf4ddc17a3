/*
 * Runs one voice at eight times the host rate. Note starts and stops set the envelope state, and
 * beginBlock() refreshes detune, LFO rate and pan gains. render() glides, sets the pitch from the
 * block's values and the LFO, takes getNextSample() and pans it. In release the envelope level is
 * a curve position, not an amplitude, so stopNote() converts it and releaseOutput keeps the real
 * amplitude for a restart.
 */
#include "Voice.h"

#include "VoiceSteps.h"

#include <cmath>

namespace
{
constexpr float quarterPi = 0.7853982f;
} // namespace

std::atomic<int> Voice::noteCounter { 0 };

Voice::Voice (VoiceContext newContext) noexcept
{
    setContext (newContext);
}

void Voice::setContext (VoiceContext newContext) noexcept
{
    context = newContext;
    lfoEnvelope.setTimes (context.settings != nullptr ? &context.settings->lfoEnvelopeTimes
                                                      : nullptr);
}

void Voice::prepare (double hostSampleRate) noexcept
{
    sampleRate = hostSampleRate;
    envSampleRate = hostSampleRate;
    oversampledRate = OversampledRate (hostSampleRate);
    lfo.setSampleRate (hostSampleRate * oversamplingFactor);
    lfoEnvelope.setSampleRate (hostSampleRate * oversamplingFactor);
}

float Voice::envelopeStep (float milliseconds, double hostSampleRate) noexcept
{
    // Each step is per oversampled sample: 10 ms at 48 kHz is 1000 / (10 x 48000 x 8), about
    // 0.00026, reaching full scale in 3840 steps. Zero or negative times jump in one step.
    if (milliseconds <= 0.0f)
        return 1.0f;
    return static_cast<float> (
        1000.0 / (static_cast<double> (milliseconds) * hostSampleRate * oversamplingFactor));
}

float Voice::getCurrentAmplitude() const noexcept
{
    switch (envelopeState)
    {
        case attack:
        case sustain:
            return envelopeLevel;
        case release:
            // In release the level is a curve position, so it is mapped to an amplitude.
            return releaseCurve (envelopeLevel);
        default:
            return 0.0f;
    }
}

void Voice::randomizePanning() noexcept
{
    panPosition = 2.0f * context.random->nextFloat() - 1.0f;
    const auto side = context.panSide->load (std::memory_order_relaxed);
    // Flips the draw onto the shared side, then flips the side, so successive starts alternate
    // left and right.
    if (panPosition * static_cast<float> (side) < 0.0f)
        panPosition = -panPosition;
    context.panSide->store (-side, std::memory_order_relaxed);
}

void Voice::updatePanGains (float spread) noexcept
{
    // Constant power: position times spread of -1, 0 and 1 gives angles 0, pi/4 and pi/2, so gains
    // of 1 and 0, 0.707 each, and 0 and 1.
    const auto angle = (panPosition * spread) * quarterPi + quarterPi;
    panLeftGain = std::cos (angle);
    panRightGain = std::sin (angle);
    appliedSpread = spread;
}

int Voice::nextStartStamp() noexcept
{
    // The engine's own count, not the process-wide atomic: only the order within one engine
    // matters, and the locked add took a quarter of the time of a storm of unison starts.
    if (context.startCount != nullptr)
        return static_cast<int> (++*context.startCount);
    return noteCounter.fetch_add (1, std::memory_order_relaxed) + 1;
}

void Voice::startNote (int note, float newVelocity, float, int keepLevel) noexcept
{
    startNoteBeforeBlock (note, newVelocity, keepLevel);
    const auto spread = context.settings->spreadDepth;
    // -1 is the stale marker itself, so no gains are worked out here.
    if (spread != -1.0f)
        updatePanGains (spread);
}

void Voice::startNoteBeforeBlock (int note, float newVelocity, int keepLevel) noexcept
{
    noteId = nextStartStamp();
    noteNumber = note;
    velocity = newVelocity;

    // Stale pan gains: the next beginBlock() or render() works them out for the new position.
    appliedSpread = -1.0f;

    // keepLevel 0 starts the attack from silence; otherwise it climbs from the current level.
    if (keepLevel == 0)
        envelopeLevel = 0.0f;

    lfoEnvelope.reset();

    if (context.settings->lfoKeyReset)
        lfo.setPhase (context.settings->lfoPhase);

    // Resume the attack from the amplitude the voice really had when it was released.
    if (envelopeState == release)
        envelopeLevel = releaseOutput;

    // The release check sits after the keepLevel reset, so a released voice resumes from
    // releaseOutput even when keepLevel is 0.
    envelopeState = attack;
    lfoEnvelope.start();
}

void Voice::stopNote() noexcept
{
    if (envelopeState == attack || envelopeState == sustain)
    {
        // Remember the amplitude now: a restart before the next rendered sample resumes from it.
        releaseOutput = envelopeLevel;
        // Only attack is converted. Amplitude a becomes the curve position ln(a x range + floor) /
        // 4 + 1, the inverse of releaseCurve, so a of 1 gives 1 and a of 0 gives 0. A sustain
        // level is kept as it is.
        if (envelopeState == attack)
            envelopeLevel =
                std::log (envelopeLevel * curveRange + curveFloor) / releaseCurveSlope + 1.0f;
    }

    envelopeState = release;
    lfoEnvelope.startRelease();
}

void Voice::beginBlock() noexcept
{
    // Detune in semitones: depth 0.5 with offset 1 gives 2^(1/24), about 1.029.
    detuneFactor = std::exp2 (context.settings->detuneDepth * detuneOffset / 12.0f);
    lfo.setRate (context.block->lfoRate);
    if (context.settings->spreadDepth != appliedSpread)
        updatePanGains (context.settings->spreadDepth);
}

float Voice::velocityGain() const noexcept
{
    return voicestep::velocityGain (velocity, context.settings->velocitySensitivityAmount);
}

float Voice::getNextSample() noexcept
{
    const auto& block = *context.block;
    const bool active = envelopeState != idle;
    // An idle voice still advances phase and noise but outputs 0.
    if (! active)
        envelopeLevel = 0.0f;

    std::int32_t state = envelopeState;
    bool releasing = false;
    const auto position = voicestep::stepAmplitude (state, envelopeLevel, active, block.attackStep,
                                                    block.releaseStep, releasing);
    envelopeState = state;
    auto amplitude = voicestep::releaseAmplitude (position, releasing);
    // Kept on each releasing sample, so a restart resumes from the amplitude heard.
    if (releasing)
        releaseOutput = amplitude;
    if (! active)
        amplitude = 0.0f;

    const auto t = phase;
    const auto dt = voicestep::phaseStep (frequency, oversampledRate);
    const auto saw = voicestep::sawtooth (t, dt, true);
    phase = voicestep::advancePhase (t, dt);

    // The seed advances every sample, and the new seed is what sample() receives as its noise
    // input.
    noise.setSeed (NoiseGenerator::advance (noise.getSeed()));
    const auto& settings = *context.settings;
    return voicestep::sample (amplitude, saw, noise.getSeed(), settings.oscLevel, settings.airLevel,
                              velocityGain());
}

void Voice::render (float& left, float& right) noexcept
{
    const auto& block = *context.block;
    const auto& settings = *context.settings;

    if (block.glideActive)
        voicestep::glide (glideFrequency, baseFrequency, glideSamplesLeft,
                          static_cast<std::int32_t> (envelopeState), true, block.monoTarget,
                          settings.isGlideLegato);

    const auto envelope = lfoEnvelope.getNextValue();
    const auto lfoValue = lfo.getNextValue();
    // The LFO envelope weights the LFO only when isLfoEnv is on; otherwise the weight is 1.
    frequency = voicestep::frequency<float, std::int32_t> (
        baseFrequency, detuneFactor, settings.isLfoEnv ? envelope : 1.0f, lfoValue, block,
        voicestep::pitchLfoMoves (settings, block));

    const auto sample = getNextSample();

    if (settings.spreadDepth != appliedSpread)
        updatePanGains (settings.spreadDepth);

    left += sample * panLeftGain;
    right += sample * panRightGain;
}
