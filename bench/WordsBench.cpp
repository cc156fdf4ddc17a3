// The cost of the sung words: the same phrase with the words off and on.

#include "processor/Kivo_ChoirAudioProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int blockSize = 256;

/** Four voices struck again every half second, each chord a new syllable of a line with
    diphthongs and every consonant class, so the vowel glides and a consonant sounds at every
    chord. Argument: words on (1) or off (0). */
void processBlockSung (benchmark::State& state)
{
    constexpr double sampleRate = 48000.0;
    const bool sung = state.range (0) != 0;

    const juce::ScopedJuceInitialiser_GUI juce;
    Kivo_ChoirAudioProcessor processor;
    processor.setWordsText ("Ky-ri-e e-lei-son Silent night [sa-ma-ta-va]", 0);
    processor.getWords().enabled = sung;
    processor.getWords().consonantLevel = 1.0f;
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer chord, release, none;
    for (int n = 0; n < 4; ++n)
    {
        chord.addEvent (juce::MidiMessage::noteOn (1, 48 + 4 * n, 0.8f), 0);
        release.addEvent (juce::MidiMessage::noteOff (1, 48 + 4 * n), 0);
    }
    const auto blocksPerChord = static_cast<int> (0.5 * sampleRate / blockSize);
    int block = 0;
    for (auto _ : state)
    {
        const auto place = block++ % blocksPerChord;
        processor.processBlock (
            buffer, place == 0 ? chord : (place == blocksPerChord - 1 ? release : none));
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    const auto audioSeconds = static_cast<double> (state.iterations()) * blockSize / sampleRate;
    state.counters["realtime_factor"] =
        benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK (processBlockSung)->Arg (0)->Arg (1);
