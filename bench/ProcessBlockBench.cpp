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
    auto& airParameter = processor.getParameterAt (vozoz::params::air);
    airParameter.setValueNotifyingHost (airParameter.convertTo0to1 (air ? 300.0f : 0.0f));
    processor.getParameterAt (vozoz::params::lfoAmount).setValueNotifyingHost (0.6f);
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
    auto& attack = processor.getParameterAt (vozoz::params::attack);
    attack.setValueNotifyingHost (1.0f);
    auto& airParameter = processor.getParameterAt (vozoz::params::air);
    airParameter.setValueNotifyingHost (airParameter.convertTo0to1 (300.0f));
    processor.getParameterAt (vozoz::params::lfoAmount).setValueNotifyingHost (0.6f);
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
