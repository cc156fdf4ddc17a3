// libFuzzer target: arbitrary bytes as a state document, then a note is played. Any crash,
// sanitizer report or non-finite output sample is a finding.

#include "processor/Kivo_ChoirAudioProcessor.h"

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    constexpr int blockSize = 64;
    Kivo_ChoirAudioProcessor processor;
    processor.prepareToPlay (44100.0, blockSize);
    // Caps the length at 1 << 24 bytes (16,777,216), so the cast to int cannot overflow on huge
    // inputs.
    processor.setStateInformation (data, static_cast<int> (std::min<std::size_t> (size, 1 << 24)));

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    // All four events sit at sample 0 of the first block, so the loaded state is run with two
    // voices, the mod wheel and the pitch bend from the start.
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, static_cast<juce::uint8> (100)), 0);
    midi.addEvent (juce::MidiMessage::noteOn (1, 67, static_cast<juce::uint8> (30)), 0);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 100), 0);
    midi.addEvent (juce::MidiMessage::pitchWheel (1, 12000), 0);

    for (int block = 0; block < 24; ++block)
    {
        // Note 60 is released at block 16, so the last eight blocks run its release while note 67
        // stays held.
        if (block == 16)
            midi.addEvent (juce::MidiMessage::noteOff (1, 60), 0);
        processor.processBlock (buffer, midi);
        // Cleared so the events are not played again in the next block.
        midi.clear();

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                if (! std::isfinite (buffer.getSample (ch, i)))
                    __builtin_trap();
    }
    return 0;
}
