/*
 * Renders the choir one host block at a time, on the audio thread, after prepare() has sized every
 * buffer and filter for the sample rate and block size. process() loads the block's settings and
 * parameters, carries out the requests other threads raised, and hands the MIDI to the singer and
 * the note handler. If any voice is sounding, each chunk of at most maxBlockSize samples is
 * rendered by the voices at eight times the rate, decimated into the stereo buffer, then filtered
 * sample by sample at the host rate. The modulation step and the filtering step share the
 * smoothers, the vowel position and the headroom, which carry over from one sample and one block
 * to the next.
 */
#include "ChoirEngine.h"

#include "VoiceBank.h"

#include <cmath>

namespace
{
using Index = params::Index;
using params::defaultOf;
using params::percent;
using params::perMille;
// The high cut is a low-pass, so the low-pass stages start at the high cut's default, and the
// high-pass stages at the low cut's.
constexpr float lowPassStartCutoff = defaultOf (Index::highCut);
constexpr float highPassStartCutoff = defaultOf (Index::lowCut);
constexpr float defaultVowel = defaultOf (Index::vowelPos);
constexpr float defaultStretch = defaultOf (Index::formantStretch);
} // namespace

ChoirEngine::ChoirEngine (Context context)
    : ctx (context)
    , globalEnvelope (&settings.lfoEnvelopeTimes)
    , notes ({ &voices, &globalLfo, &globalEnvelope, &settings, ctx.controllers, ctx.flags })
{
    // Every voice gets pointers into this engine, so an engine must stay where it was built: a
    // copy's voices would still point at the original.
    const VoiceContext voiceContext { &settings, &voiceBlock, &ctx.flags->panSide, &random,
                                      &voiceStarts };
    for (auto& voice : voices)
        voice.setContext (voiceContext);
    // Until setRandomSeed() is called again, each engine renders with a different random stream.
    setRandomSeed (juce::Random().nextInt());
}

// Unsigned arithmetic wraps, so every voice gets its own seed for any input. With seed 0, the
// first voice gets 0x9e3779b9 and the second 0x3c6ef372, the doubled value reduced modulo 2^32.
void ChoirEngine::setRandomSeed (int seed) noexcept
{
    // Distinct, repeatable streams for the pan positions and each voice's noise.
    constexpr std::uint32_t spacing = 0x9e3779b9u;
    auto next = static_cast<std::uint32_t> (seed);
    random.setSeed (next);
    for (auto& voice : voices)
        voice.setNoiseSeed (next += spacing);
}

void ChoirEngine::prepare (double newSampleRate, int maximumBlockSize)
{
    sampleRate = newSampleRate;
    sampleRateFloat = static_cast<float> (newSampleRate);
    // At least 1: the chunk loop in process() steps by maxBlockSize, and with 0 it would never
    // end.
    maxBlockSize = std::max (1, maximumBlockSize);

    for (auto& voice : voices)
        voice.prepare (sampleRate);

    for (auto& channel : lowCutStages)
        for (auto& stage : channel)
        {
            stage.setSampleRate (sampleRate);
            stage.setCutoff (highPassStartCutoff);
        }
    for (auto& channel : highCutStages)
        for (auto& stage : channel)
        {
            stage.setSampleRate (sampleRate);
            stage.setCutoff (lowPassStartCutoff);
        }

    // With smoothingSeconds at 0.02 and a rate of 44100 Hz, every ramp lasts 882 samples.
    const auto rampLength = static_cast<int> (std::floor (smoothingSeconds * sampleRate));
    for (size_t i = 0; i < smoothers.size(); ++i)
    {
        auto& s = smoothers[i];
        s.setRampLength (rampLength);
        // The first four smoothers (high cut, low cut, vowel, stretch) jump to the targets they
        // already had. The controller smoothers restart from 0.
        if (i <= stretchSmoother)
            s.setCurrentAndTarget (s.getTarget());
        else
            s.setCurrentAndTarget (0.0f);
    }

    // Unless a restored state has set their targets, the four parameter smoothers begin at the
    // parameters' defaults.
    if (! ctx.flags->isStateRestored.load())
    {
        smoother (highCutSmoother).setCurrentAndTarget (lowPassStartCutoff);
        smoother (lowCutSmoother).setCurrentAndTarget (highPassStartCutoff);
        smoother (vowelSmoother).setCurrentAndTarget (defaultVowel);
        smoother (stretchSmoother).setCurrentAndTarget (defaultStretch);
    }

    bank.reset();
    clipper.setOversampledRate (sampleRate * oversamplingFactor);

    // renderChunk() never renders more than maxBlockSize samples, so these sizes cover both the 8x
    // buffer and the host-rate buffer.
    decimator.prepare (maxBlockSize);
    oversampled.setSize (2, maxBlockSize * oversamplingFactor, false, true, false);
    stereo.setSize (2, maxBlockSize, false, true, false);

    globalLfo.setSampleRate (sampleRate);
    globalEnvelope.setSampleRate (sampleRate);
    singer.prepare (sampleRate);
}

float ChoirEngine::parameter (params::Index index) const noexcept
{
    // A host may hand over any number; keep what the engine reads finite and in range.
    const auto& spec = params::specs[static_cast<size_t> (index)];
    // Out-of-range values clamp to the spec's start or end; a NaN or an infinity becomes the
    // parameter's default.
    return BlockSettings::clampFinite (ctx.parameters->value (index),
                                       static_cast<float> (spec.start),
                                       static_cast<float> (spec.end), defaultOf (index));
}

void ChoirEngine::loadBlockSettings() noexcept
{
    // Runs once per block, so a value changed mid-block takes effect at the next block.
    settings.loadFrom (*ctx.settings);

    // Parameter mirrors for the voices and the editor.
    auto& mirrors = *ctx.flags;
    // Any unison voice count other than polyMode counts as mono, both here and for glide.
    mirrors.isMonoMode.store (settings.unisonVoicesNum != ChoirSettings::polyMode ? 1 : 0);
    settings.detuneDepth = parameter (Index::detune) / percent;
    settings.spreadDepth = parameter (Index::spread) / percent;
    settings.attackMs = parameter (Index::attack);
    settings.releaseMs = parameter (Index::release);
    settings.airLevel = parameter (Index::air) / perMille;
    settings.oscLevel = parameter (Index::oscVol) / perMille;
    // The parameter is read as an on/off switch with its threshold at 0.5.
    settings.lfoKeyReset = parameter (Index::lfoKbReset) >= 0.5f;

    mirrors.detuneDepth.store (settings.detuneDepth, std::memory_order_relaxed);
    mirrors.spreadDepth.store (settings.spreadDepth, std::memory_order_relaxed);
    mirrors.attackMs.store (settings.attackMs, std::memory_order_relaxed);
    mirrors.releaseMs.store (settings.releaseMs, std::memory_order_relaxed);
    mirrors.airLevel.store (settings.airLevel, std::memory_order_relaxed);
    mirrors.oscLevel.store (settings.oscLevel, std::memory_order_relaxed);
    mirrors.lfoKeyReset.store (settings.lfoKeyReset, std::memory_order_relaxed);

    overallGain = parameter (Index::overallVol) / perMille;
    vowelTarget = parameter (Index::vowelPos);
    stretchTarget = parameter (Index::formantStretch);
    lowCutTarget = parameter (Index::lowCut);
    highCutTarget = parameter (Index::highCut);
    lfoAmount = parameter (Index::lfoAmount);
    glideMs = parameter (Index::glide);
    lfoRateHz = parameter (Index::lfoRate);
}

void ChoirEngine::takeRequests() noexcept
{
    // A save ends the ramps of the four smoothed controls.
    if (ctx.flags->takeSmootherSnapRequest())
        for (auto index : { highCutSmoother, lowCutSmoother, vowelSmoother, stretchSmoother })
            smoother (index).setCurrentAndTarget (smoother (index).getTarget());

    if (ctx.flags->takeReleaseAllRequest())
    {
        notes.releaseAllVoices();
        singer.releaseKeys();
    }

    // Restarts the LFO envelope of every voice, sounding or not, and of the processor-wide LFO.
    if (ctx.flags->lfoEnvRestartPending.exchange (false))
    {
        for (auto& voice : voices)
            voice.lfoEnvelope.start();
        globalEnvelope.start();
    }
}

bool ChoirEngine::anyVoiceActive() const noexcept
{
    return std::any_of (voices.begin(), voices.end(), [] (const Voice& v) { return v.isActive(); });
}

void ChoirEngine::process (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi) noexcept
{
    // Cleared first, so a block with no sounding voice returns silence, and the channels past the
    // second stay silent.
    buffer.clear();
    loadBlockSettings();
    takeRequests();
    // The singer and the note handler see the MIDI before the active check, so a note-on in this
    // block already sounds in it.
    if (ctx.words != nullptr)
        singer.step (*ctx.words, midi, samplePosition, sampleRate,
                     settings.unisonVoicesNum != ChoirSettings::polyMode);
    notes.handleMidi (midi, glideMs, sampleRate);
    samplePosition += buffer.getNumSamples();

    // When silent, the smoothers, the LFOs and the vowel mirror do not advance; they resume from
    // where they stopped.
    if (! anyVoiceActive())
        return;

    // A host that breaks its promised block size gets rendered in pieces.
    for (int start = 0; start < buffer.getNumSamples(); start += maxBlockSize)
        renderChunk (buffer, start, std::min (maxBlockSize, buffer.getNumSamples() - start));

    ctx.flags->vowelIndex.store (vowelIndex, std::memory_order_relaxed);
}

void ChoirEngine::renderChunk (juce::AudioBuffer<float>& buffer, int start, int numSamples) noexcept
{
    renderVoices (numSamples);
    processHostRate (numSamples);
    // Clears any filter state that has gone non-finite, so a single bad sample cannot lock the
    // output into NaN.
    for (auto* stages : { &lowCutStages, &highCutStages })
        for (auto& channel : *stages)
            for (auto& stage : channel)
                stage.resetIfNotFinite();

    const auto* left = stereo.getReadPointer (0);
    const auto* right = stereo.getReadPointer (1);
    // With zero output channels nothing is written. The buffer is already cleared.
    if (buffer.getNumChannels() >= 2)
    {
        buffer.copyFrom (0, start, left, numSamples);
        buffer.copyFrom (1, start, right, numSamples);
    }
    else if (buffer.getNumChannels() == 1)
    {
        // A mono output carries the mean of both channels.
        auto* out = buffer.getWritePointer (0, start);
        for (int i = 0; i < numSamples; ++i)
            out[i] = 0.5f * (left[i] + right[i]);
    }
}

void ChoirEngine::renderVoices (int numSamples) noexcept
{
    // What the voices read stays fixed for the whole block: they see the modulation values
    // left by the previous block's last host sample.
    voiceBlock.attackStep = Voice::envelopeStep (settings.attackMs, sampleRate);
    voiceBlock.releaseStep = Voice::envelopeStep (settings.releaseMs, sampleRate);
    voiceBlock.lfoRate = lfoRateHz;
    // A pbRange of 2 with the bend fully up (1) gives 2^(2/12), about 1.122. pitchBend is the
    // value the last host sample of the previous chunk smoothed to.
    voiceBlock.bendFactor = std::exp2 (static_cast<float> (settings.pbRange) / 12.0f * pitchBend);
    // tune is divided by 12, so a tune of 12 doubles every frequency.
    voiceBlock.tuneFactor = std::exp2 (settings.tune / 12.0f);
    voiceBlock.lfoDepth = lfoDepth;
    voiceBlock.modLfoDepth = modLfoDepth;
    // Glide applies only outside poly mode and only when the glide time is above zero.
    voiceBlock.glideActive = glideMs > 0.0f && settings.unisonVoicesNum != ChoirSettings::polyMode;
    voiceBlock.monoTarget = notes.getMonoTarget();

    // beginBlock() is called only on sounding voices; the render call receives all voices.
    for (auto& voice : voices)
        if (voice.isActive())
            voice.beginBlock();

    auto* upLeft = oversampled.getWritePointer (0);
    auto* upRight = oversampled.getWritePointer (1);
    const auto numUp = numSamples * oversamplingFactor;
    const auto clipState =
        VoiceBank::render (voices, settings, voiceBlock, clipper, upLeft, upRight, numUp);
    ctx.flags->isClipping.store (clipState, std::memory_order_relaxed);

    // Reduces the numSamples x 8 oversampled samples to numSamples host samples in the stereo
    // buffer.
    decimator.process (upLeft, upRight, stereo.getWritePointer (0), stereo.getWritePointer (1),
                       numSamples);
}

void ChoirEngine::processHostRate (int numSamples) noexcept
{
    // The controllers are read once per chunk, so within a chunk the smoothers chase fixed
    // targets.
    const Controllers controllers {
        ctx.controllers->modWheelValue.load (std::memory_order_relaxed),
        ctx.controllers->aftertouchValue.load (std::memory_order_relaxed),
        ctx.controllers->pitchBendValue.load (std::memory_order_relaxed)
    };
    auto* left = stereo.getWritePointer (0);
    auto* right = stereo.getWritePointer (1);

    if (numSamples > 0 && singer.vowelHolds() && modulationHolds (controllers))
    {
        // The first sample as always; every later one would repeat its modulation, so only
        // the processor-wide LFO and its envelope move on, and the coefficients stay.
        const auto modulation = modulate (controllers);
        // modulate() has advanced the global envelope and the LFO once. The loop below advances
        // them numSamples - 1 more times, in the order modulate() uses, so the next chunk finds
        // them where the per-sample path would leave them.
        setCutoffs (modulation);
        setVowel (modulation);
        for (int i = 1; i < numSamples; ++i)
        {
            globalEnvelope.getNextValue();
            globalLfo.getNextValue();
        }

        // The stages of filterHeld() one after another over the block: each sample still
        // meets exactly the same arithmetic.
        for (int i = 0; i < numSamples; ++i)
            for (size_t ch = 0; ch < 2; ++ch)
            {
                auto& x = ch == 0 ? left[i] : right[i];
                // inputGain before the two high-pass stages, as in the per-sample path.
                x = lowCutStages[ch][1].processHighPass (
                    lowCutStages[ch][0].processHighPass (x * inputGain));
            }
        bank.processHeldRun (left, right, numSamples);
        for (int i = 0; i < numSamples; ++i)
            for (size_t ch = 0; ch < 2; ++ch)
            {
                auto& x = ch == 0 ? left[i] : right[i];
                // bankGain goes in before the first low-pass stage only; overallGain and the limit
                // are applied after the second.
                x = limitOutput (highCutStages[ch][1].processLowPass (
                                     highCutStages[ch][0].processLowPass (x * bankGain)) *
                                 overallGain);
            }
        return;
    }

    for (int i = 0; i < numSamples; ++i)
    {
        // Each sample advances every smoother once. It then sets the cutoffs and the vowel before
        // filtering that sample.
        const auto modulation = modulate (controllers);
        auto l = left[i] * inputGain;
        auto r = right[i] * inputGain;
        filter (l, r, modulation);
        // The consonants are added after the cut filters and the bank, before overallGain and the
        // limit.
        if (singer.isSinging())
            singer.processConsonants (l, r);
        left[i] = limitOutput (l * overallGain);
        right[i] = limitOutput (r * overallGain);
    }
}

ChoirEngine::Modulation ChoirEngine::modulate (const Controllers& c) noexcept
{
    // The order of the steps is fixed. The vowel position must come before the LFO, which then
    // adds to vowelIndex. The global envelope must advance before the global LFO.
    Modulation m;
    smoother (lowCutSmoother).setTarget (lowCutTarget);
    m.lowCutoff = smoother (lowCutSmoother).getNextValue();
    smoother (highCutSmoother).setTarget (highCutTarget);
    m.highCutoff = smoother (highCutSmoother).getNextValue();

    vowelIndex = static_cast<int> (nextVowelPosition (c));

    smoother (wheelLfoSmoother).setTarget (c.modWheel * settings.mwLfoAmt);
    smoother (aftertouchLfoSmoother).setTarget (c.aftertouch * settings.atLfoAmt);
    lfoDepth = lfoAmount / percent;
    modLfoDepth = smoother (wheelLfoSmoother).getNextValue() +
                  smoother (aftertouchLfoSmoother).getNextValue();

    smoother (bendPitchSmoother).setTarget (c.bend);
    pitchBend = smoother (bendPitchSmoother).getNextValue();

    // The processor-wide LFO drives the vowel and formant routes; its envelope runs on even
    // while the depth ignores it.
    globalLfo.setRate (lfoRateHz);
    GlobalLfo lfo;
    // The envelope is always advanced, so switching isLfoEnv on mid-note finds it where it would
    // have been anyway.
    lfo.envelope = globalEnvelope.getNextValue();
    if (! settings.isLfoEnv)
        lfo.envelope = 1.0f;
    lfo.value = globalLfo.getNextValue();
    lfo.depth = lfoDepth + modLfoDepth;

    // The cast truncates toward zero. For example: vowelIndex 200, envelope 1, LFO value 0.5,
    // multiplier 1 and depth 0.25 give 200 + 200 x 0.25 = 250.
    if (settings.isLfoVowel)
        vowelIndex = static_cast<int> (
            static_cast<float> (vowelIndex) +
            lfo.envelope * (lfo.value * vowelLfoScale) *
                (static_cast<float> (settings.vowelAmountMultuplier) * lfo.depth));

    m.vowelIndex = vowelIndex;
    // The slider's own position is truncated the same way. A slider at 250.7 with vowelIndex 310
    // leaves 60 to the routes.
    m.vowelRoutes = vowelIndex - static_cast<int> (sliderVowel);
    m.formantMultiplier = nextFormantMultiplier (c.bend, lfo);
    return m;
}

// The headroom is the room left toward the axis end the wheel moves to. With a positive amount it
// is axis length minus position; otherwise it is the position itself. A full wheel with amount 1
// therefore targets exactly the axis end, and amount -1 targets exactly 0.
float ChoirEngine::nextVowelPosition (const Controllers& c) noexcept
{
    // The wheel's amount counts in axis lengths, like the aftertouch's, and is then scaled by the
    // share of the axis left in the direction it moves (headroom / length), so that a full wheel
    // ends exactly at the axis end. Folding the two into amount x headroom would round
    // differently.
    smoother (wheelVowelSmoother)
        .setTarget (c.modWheel * settings.mwVowelAmt * vowelAxisLength *
                    (headroom / vowelAxisLength));
    smoother (aftertouchVowelSmoother)
        .setTarget (c.aftertouch * settings.atVowelAmt * vowelAxisLength);
    smoother (vowelSmoother).setTarget (vowelTarget);
    const auto position = smoother (vowelSmoother).getNextValue();
    sliderVowel = position;
    const auto wheelOffset = smoother (wheelVowelSmoother).getNextValue();
    const auto aftertouchOffset = smoother (aftertouchVowelSmoother).getNextValue();
    // The next sample's wheel target uses this sample's headroom.
    headroom = settings.mwVowelAmt > 0.0f ? vowelAxisLength - position : position;
    return position + wheelOffset + aftertouchOffset;
}

float ChoirEngine::nextFormantMultiplier (float bend, const GlobalLfo& lfo) noexcept
{
    // Stretch x bend x LFO: the factors multiply in double precision and round to float once.
    smoother (stretchSmoother).setTarget (stretchTarget);
    const auto stretch = smoother (stretchSmoother).getNextValue();
    smoother (bendFormantSmoother).setTarget (bend);
    const auto formantBend = smoother (bendFormantSmoother).getNextValue();
    // A pbFormantRange of 12 with a smoothed bend of 0.5 gives 2^0.5, about 1.414. With the LFO
    // route off, the LFO factor is 2^0 = 1, and a stretch of 1 gives a multiplier of about 1.414.
    const auto bendFactor = std::exp2 (
        static_cast<double> (static_cast<float> (settings.pbFormantRange) * formantBend / 12.0f));
    // The whole exponent in double precision, the depths' sum included (the vowel route sums
    // them in float).
    const auto formantLfoOn = settings.isLfoFormant ? 1.0 : 0.0;
    const auto depth = static_cast<double> (lfoDepth) + static_cast<double> (modLfoDepth);
    const auto lfoFactor = std::exp2 (static_cast<double> (lfo.envelope) *
                                      (formantLfoOn * settings.formantAmountMultiplier * depth) *
                                      static_cast<double> (lfo.value));
    return static_cast<float> (static_cast<double> (stretch) * bendFactor * lfoFactor);
}

// Each target below repeats the formula modulate() and nextVowelPosition() set, and a change to
// either side must be matched on the other. Otherwise the fast path would hold a modulation the
// per-sample path would move.
bool ChoirEngine::modulationHolds (const Controllers& c) const noexcept
{
    // The LFO routes to the vowel and the formants move them every sample.
    if (settings.isLfoVowel || settings.isLfoFormant)
        return false;

    // Every smoother at rest on a target that setting it again would keep.
    const auto rests = [this] (SmootherIndex index, float target)
    {
        const auto& s = smoothers[static_cast<size_t> (index)];
        // A smoother is at rest only when it is not ramping and its target would not change if set
        // again.
        return ! s.isSmoothing() && LinearSmoother::approximatelyEqual (target, s.getTarget());
    };
    // The wheel's vowel target follows the headroom, which must already be where the resting
    // vowel position puts it.
    const auto position = smoothers[vowelSmoother].getTarget();
    const auto nextHeadroom = settings.mwVowelAmt > 0.0f ? vowelAxisLength - position : position;
    return rests (lowCutSmoother, lowCutTarget) && rests (highCutSmoother, highCutTarget) &&
           rests (vowelSmoother, vowelTarget) && rests (stretchSmoother, stretchTarget) &&
           headroom == nextHeadroom &&
           rests (wheelVowelSmoother, c.modWheel * settings.mwVowelAmt * vowelAxisLength *
                                          (headroom / vowelAxisLength)) &&
           rests (aftertouchVowelSmoother, c.aftertouch * settings.atVowelAmt * vowelAxisLength) &&
           rests (wheelLfoSmoother, c.modWheel * settings.mwLfoAmt) &&
           rests (aftertouchLfoSmoother, c.aftertouch * settings.atLfoAmt) &&
           rests (bendPitchSmoother, c.bend) && rests (bendFormantSmoother, c.bend);
}

void ChoirEngine::setCutoffs (const Modulation& m) noexcept
{
    // Both stages of each channel share one cutoff; the two stages in series give the steeper
    // slope.
    for (size_t ch = 0; ch < 2; ++ch)
        for (size_t stage = 0; stage < 2; ++stage)
        {
            lowCutStages[ch][stage].setCutoff (m.lowCutoff);
            highCutStages[ch][stage].setCutoff (m.highCutoff);
        }
}

// Both paths read the voice type and vowel order from this block's settings.
void ChoirEngine::setVowel (const Modulation& m) noexcept
{
    // While singing, the syllable's vowel moved by the vowel routes; else the vowel axis.
    bank.setVowel (singer.isSinging() ? singer.nextVowel (*ctx.formants, settings.voiceType,
                                                          settings.vowelOrder, m.vowelRoutes)
                                      : FormantBank::lookup (*ctx.formants, settings.voiceType,
                                                             settings.vowelOrder, m.vowelIndex),
                   m.formantMultiplier, sampleRateFloat);
}

void ChoirEngine::filter (float& l, float& r, const Modulation& m) noexcept
{
    setCutoffs (m);
    setVowel (m);
    filterHeld (l, r);
}

// Needs setCutoffs() and setVowel() to have run for the sample in hand, or for an earlier sample
// whose modulation still holds.
void ChoirEngine::filterHeld (float& l, float& r) noexcept
{
    for (size_t ch = 0; ch < 2; ++ch)
    {
        auto& x = ch == 0 ? l : r;
        x = lowCutStages[ch][0].processHighPass (x);
        x = lowCutStages[ch][1].processHighPass (x);
    }

    bank.processHeld (l, r);

    for (size_t ch = 0; ch < 2; ++ch)
    {
        auto& x = ch == 0 ? l : r;
        // bankGain makes up for the level the bank's filters take away. It is applied once, before
        // the first low-pass stage.
        x = highCutStages[ch][0].processLowPass (x * bankGain);
        x = highCutStages[ch][1].processLowPass (x);
    }
}
