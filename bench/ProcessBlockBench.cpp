// Real-time factor of processBlock: seconds of audio rendered per second of CPU time.

#include "engine/HalfBandDecimator.h"
#include "processor/Kivo_ChoirAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_dsp/juce_dsp.h>

namespace
{
constexpr int blockSize = 256;

void reportRealtimeFactor (benchmark::State& state, double sampleRate)
{
    const auto audioSeconds = static_cast<double> (state.iterations()) * blockSize / sampleRate;
    state.counters["realtime_factor"] =
        benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate);
}

/** Arguments: sample rate, number of notes (poly) or stacked voices (unison), unison flag, air. */
void processBlock (benchmark::State& state)
{
    const auto sampleRate = static_cast<double> (state.range (0));
    const auto voices = static_cast<int> (state.range (1));
    const bool unison = state.range (2) != 0;
    const bool air = state.range (3) != 0;

    const juce::ScopedJuceInitialiser_GUI juce;
    Kivo_ChoirAudioProcessor processor;
    processor.unisonVoicesNum = unison ? voices : ChoirSettings::polyMode;
    auto& airParameter = processor.getParameterAt (params::air);
    airParameter.setValueNotifyingHost (airParameter.convertTo0to1 (air ? 300.0f : 0.0f));
    processor.getParameterAt (params::lfoAmount).setValueNotifyingHost (0.6f);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    const int notes = unison ? 1 : voices;
    for (int n = 0; n < notes; ++n)
        midi.addEvent (juce::MidiMessage::noteOn (1, 48 + 4 * n, 0.8f), 0);
    processor.processBlock (buffer, midi);
    midi.clear();

    for (auto _ : state)
    {
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    reportRealtimeFactor (state, sampleRate);
}

/** The costliest steady load: eight voices that never settle (a 5 s attack, the chord struck
    again every two seconds, so each voice is always in its attack or release) with the LFO on
    pitch, vowel and formants under its envelope, so every sample steps both envelopes and
    works out new formant coefficients. Argument: sample rate. */
void processBlockMoving (benchmark::State& state)
{
    const auto sampleRate = static_cast<double> (state.range (0));

    const juce::ScopedJuceInitialiser_GUI juce;
    Kivo_ChoirAudioProcessor processor;
    auto& attack = processor.getParameterAt (params::attack);
    attack.setValueNotifyingHost (1.0f);
    auto& airParameter = processor.getParameterAt (params::air);
    airParameter.setValueNotifyingHost (airParameter.convertTo0to1 (300.0f));
    processor.getParameterAt (params::lfoAmount).setValueNotifyingHost (0.6f);
    processor.isLfoVowel = true;
    processor.isLfoFormant = true;
    processor.isLfoEnv = true;
    processor.lfoEnvDelayTimeMs = 0.0f;
    processor.lfoEnvAttackTimeMs = 5000.0f;
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    const auto blocksPerChord = static_cast<int> (2.0 * sampleRate / blockSize);
    int block = 0;
    for (auto _ : state)
    {
        if (block++ % blocksPerChord == 0)
        {
            for (int n = 0; n < 8; ++n)
            {
                midi.addEvent (juce::MidiMessage::noteOff (1, 48 + 4 * n), 0);
                midi.addEvent (juce::MidiMessage::noteOn (1, 48 + 4 * n, 0.8f), 1);
            }
        }
        processor.processBlock (buffer, midi);
        midi.clear();
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    reportRealtimeFactor (state, sampleRate);
}

constexpr int stormBlockSize = 64;
constexpr double stormSampleRate = 48000.0;

/** Time per block as a share of the block's own duration at the host rate: above 1 the block
    takes longer to compute than to play. */
void reportBlockShare (benchmark::State& state)
{
    const auto blockSeconds = stormBlockSize / stormSampleRate;
    state.counters["block_share"] =
        benchmark::Counter (static_cast<double> (state.iterations()) * blockSeconds,
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

/** Argument 1 (the voice mode): 0 poly, 1 mono, 2 to 8 unison voices. */
int voiceModeFor (std::int64_t argument)
{
    return argument == 0 ? ChoirSettings::polyMode : static_cast<int> (argument);
}

/** A 64-sample block at 48 kHz that carries a storm of note-ons (argument 0), spread over its
    samples, into an instance where nothing sounds: poly starts eight voices and drops the rest,
    mono and unison restart their stacked voices at every note. A release time of 0 lets the
    untimed block between two storms silence every voice. Arguments: note-ons, voice mode. */
void noteOnStorm (benchmark::State& state)
{
    const auto numNotes = static_cast<int> (state.range (0));

    const juce::ScopedJuceInitialiser_GUI juce;
    Kivo_ChoirAudioProcessor processor;
    processor.unisonVoicesNum = voiceModeFor (state.range (1));
    auto& release = processor.getParameterAt (params::release);
    release.setValueNotifyingHost (release.convertTo0to1 (0.0f));
    processor.getParameterAt (params::lfoAmount).setValueNotifyingHost (0.6f);
    processor.prepareToPlay (stormSampleRate, stormBlockSize);

    juce::AudioBuffer<float> buffer (2, stormBlockSize);
    juce::MidiBuffer storm;
    for (int i = 0; i < numNotes; ++i)
        storm.addEvent (juce::MidiMessage::noteOn (1 + i % 16, 24 + (i * 7) % 80,
                                                   static_cast<juce::uint8> (1 + i % 127)),
                        i * stormBlockSize / numNotes);
    juce::MidiBuffer none;

    for (auto _ : state)
    {
        processor.processBlock (buffer, storm);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));

        state.PauseTiming();
        processor.releaseAllVoices();
        processor.processBlock (buffer, none);
        state.ResumeTiming();
    }
    reportBlockShare (state);
}

/** Every kind of event the engine handles at every sample of every 64-sample block, block after
    block: a note-off of the previous round's note, a note-on, the mod wheel, channel pressure
    and pitch bend, all moving, so voices are stolen, released and restarted and every
    controller smoother ramps. Arguments: rounds of the five events per sample, voice mode. */
void everyEventStorm (benchmark::State& state)
{
    const auto rounds = static_cast<int> (state.range (0));

    const juce::ScopedJuceInitialiser_GUI juce;
    Kivo_ChoirAudioProcessor processor;
    processor.unisonVoicesNum = voiceModeFor (state.range (1));
    processor.getParameterAt (params::lfoAmount).setValueNotifyingHost (0.6f);
    processor.prepareToPlay (stormSampleRate, stormBlockSize);

    juce::AudioBuffer<float> buffer (2, stormBlockSize);
    // Two blocks' worth, played alternately, so that no two consecutive blocks are alike.
    std::array<juce::MidiBuffer, 2> storms;
    int count = 0;
    for (auto& storm : storms)
        for (int sample = 0; sample < stormBlockSize; ++sample)
            for (int r = 0; r < rounds; ++r, ++count)
            {
                const auto note = 24 + (count * 7) % 80;
                const auto previous = 24 + ((count - 1) * 7 + 80) % 80;
                const auto value = count % 128;
                storm.addEvent (juce::MidiMessage::noteOff (1, previous), sample);
                storm.addEvent (
                    juce::MidiMessage::noteOn (1, note, static_cast<juce::uint8> (1 + value % 127)),
                    sample);
                storm.addEvent (juce::MidiMessage::controllerEvent (1, 1, value), sample);
                storm.addEvent (juce::MidiMessage::channelPressureChange (1, 127 - value), sample);
                storm.addEvent (juce::MidiMessage::pitchWheel (1, (count * 611) % 16384), sample);
            }

    size_t block = 0;
    for (auto _ : state)
    {
        processor.processBlock (buffer, storms[block++ % storms.size()]);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    reportBlockShare (state);
}

/** What the host side adds before processBlock sees a storm: JUCE's LV2 wrapper copies every
    event of the block into a MidiBuffer reserved with 8192 bytes, and each addEvent() looks for
    its place from the buffer's start. Argument: note-ons. */
void hostMidiBufferFill (benchmark::State& state)
{
    const auto numNotes = static_cast<int> (state.range (0));
    constexpr size_t lv2WrapperReserve = 8192;
    juce::MidiBuffer midi;
    midi.ensureSize (lv2WrapperReserve);
    for (auto _ : state)
    {
        midi.clear();
        for (int i = 0; i < numNotes; ++i)
        {
            const juce::uint8 noteOn[] { 0x90, static_cast<juce::uint8> (24 + (i * 7) % 80),
                                         static_cast<juce::uint8> (1 + i % 127) };
            midi.addEvent (noteOn, 3, i * stormBlockSize / numNotes);
        }
        benchmark::DoNotOptimize (midi);
    }
    reportBlockShare (state);
}

/** The floor: JUCE's three-stage oversampler up and down with nothing in between. */
void oversamplerAlone (benchmark::State& state)
{
    const auto sampleRate = static_cast<double> (state.range (0));
    using Filter = juce::dsp::Oversampling<float>;
    Filter oversampler (2);
    oversampler.addOversamplingStage (Filter::filterHalfBandFIREquiripple, 0.05f, -90.0f, 0.06f,
                                      -75.0f);
    oversampler.addOversamplingStage (Filter::filterHalfBandFIREquiripple, 0.1f, -80.0f, 0.12f,
                                      -65.0f);
    oversampler.addOversamplingStage (Filter::filterHalfBandFIREquiripple, 0.1f, -70.0f, 0.12f,
                                      -55.0f);
    oversampler.initProcessing (blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    buffer.clear();
    juce::dsp::AudioBlock<float> block (buffer);
    for (auto _ : state)
    {
        oversampler.processSamplesUp (block);
        oversampler.processSamplesDown (block);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    reportRealtimeFactor (state, sampleRate);
}
/** What the renderer runs instead: the three decimating halves, 8x down to 1x. */
void decimatorsAlone (benchmark::State& state)
{
    const auto sampleRate = static_cast<double> (state.range (0));
    EightTimesDecimator decimator;
    decimator.prepare (blockSize);

    juce::AudioBuffer<float> oversampled (2, blockSize * EightTimesDecimator::factor);
    juce::AudioBuffer<float> host (2, blockSize);
    for (auto _ : state)
    {
        oversampled.clear();
        decimator.process (oversampled.getWritePointer (0), oversampled.getWritePointer (1),
                           host.getWritePointer (0), host.getWritePointer (1), blockSize);
        benchmark::DoNotOptimize (host.getReadPointer (0));
    }
    reportRealtimeFactor (state, sampleRate);
}
} // namespace

BENCHMARK (processBlock)
    ->ArgNames ({ "rate", "voices", "unison", "air" })
    ->ArgsProduct ({ { 48000, 44100 }, { 1, 4, 8 }, { 0 }, { 0, 1 } })
    // Held chords of every size the cost should follow, silence included.
    ->Args ({ 48000, 0, 0, 0 })
    ->Args ({ 48000, 3, 0, 0 })
    ->Args ({ 48000, 3, 0, 1 })
    ->Args ({ 48000, 8, 1, 0 })
    ->Args ({ 44100, 8, 1, 0 })
    ->Args ({ 48000, 8, 1, 1 })
    ->Unit (benchmark::kMicrosecond);

BENCHMARK (processBlockMoving)
    ->ArgNames ({ "rate" })
    ->Arg (48000)
    ->Arg (44100)
    ->Unit (benchmark::kMicrosecond);

// 1,000 note-ons in one block: poly, mono and unison of 2, 4 and 8 voices.
BENCHMARK (noteOnStorm)
    ->ArgNames ({ "notes", "mode" })
    ->ArgsProduct ({ { 1000 }, { 0, 1, 2, 4, 8 } })
    ->Args ({ 8, 0 })
    ->Unit (benchmark::kMicrosecond);

// One and three rounds of the five event kinds per sample: 320 and 960 events per block.
BENCHMARK (everyEventStorm)
    ->ArgNames ({ "rounds", "mode" })
    ->ArgsProduct ({ { 1, 3 }, { 0, 8 } })
    ->Unit (benchmark::kMicrosecond);

BENCHMARK (hostMidiBufferFill)
    ->ArgName ("notes")
    ->Arg (1000)
    ->Arg (100)
    ->Unit (benchmark::kMicrosecond);

BENCHMARK (decimatorsAlone)
    ->ArgNames ({ "rate" })
    ->Arg (48000)
    ->Arg (44100)
    ->Unit (benchmark::kMicrosecond);

BENCHMARK (oversamplerAlone)
    ->ArgNames ({ "rate" })
    ->Arg (48000)
    ->Arg (44100)
    ->Unit (benchmark::kMicrosecond);

BENCHMARK_MAIN();
