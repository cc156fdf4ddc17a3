/*
 * Builds a processor with a fixed random seed, prepared at the given rate and block size, and
 * renders blocks through it. Every rendered sample of both channels is appended to left and right,
 * so peak and allFinite judge everything rendered since construction. The overload taking a list
 * of messages places each at sample 0 and forwards to the MidiBuffer overload, which does the
 * work.
 */
#pragma once

#include "processor/Kivo_ChoirAudioProcessor.h"

#include <vector>

/** A prepared processor with helpers to play MIDI and collect what it renders. */
class ProcessorHarness
{
public:
    explicit ProcessorHarness (double rate = 48000.0, int block = 256)
        : sampleRate (rate)
        , blockSize (block)
    {
        /* The seed is set before prepareToPlay, so every harness starts from the same random
           state. */
        processor.getEngine().setRandomSeed (1);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    /** Sets a host parameter by its plain value, as a host would. */
    void setParameter (params::Index index, float plainValue)
    {
        auto& parameter = processor.getParameterAt (index);
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (plainValue));
    }

    /** Renders one block with the given MIDI messages; appends its samples to the record. */
    juce::AudioBuffer<float>& render (std::initializer_list<juce::MidiMessage> messages = {},
                                      int numSamples = -1)
    {
        juce::MidiBuffer midi;
        for (const auto& message : messages)
            midi.addEvent (message, 0);
        return render (midi, numSamples);
    }

    juce::AudioBuffer<float>& render (const juce::MidiBuffer& midi, int numSamples = -1)
    {
        /* A negative numSamples means one prepared block. setSize keeps its memory where it can
           and neither keeps nor clears content, so the buffer may still hold the previous block's
           samples when processBlock receives it. */
        buffer.setSize (2, numSamples < 0 ? blockSize : numSamples, false, false, true);
        /* The MidiBuffer is const only at this interface; processBlock takes it by non-const
           reference. */
        processor.processBlock (buffer, const_cast<juce::MidiBuffer&> (midi));
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            left.push_back (buffer.getSample (0, i));
            right.push_back (buffer.getSample (1, i));
        }
        return buffer;
    }

    /** Renders about this many seconds of blocks without MIDI. */
    void renderSeconds (double seconds)
    {
        /* The +1 rounds up: 0.5 s at 48000 Hz in 256-sample blocks is 93.75 blocks, truncated to
           93, so 94 blocks (24064 samples) are rendered. */
        const auto blocks = static_cast<int> (seconds * sampleRate / blockSize) + 1;
        for (int b = 0; b < blocks; ++b)
            render();
    }

    static juce::MidiMessage on (int note, int velocity = 100)
    {
        return juce::MidiMessage::noteOn (1, note, static_cast<juce::uint8> (velocity));
    }
    static juce::MidiMessage off (int note) { return juce::MidiMessage::noteOff (1, note); }

    bool allFinite() const
    {
        /* left and right always grow together in render, so indexing right by left's size stays in
           range. */
        for (size_t i = 0; i < left.size(); ++i)
            if (! std::isfinite (left[i]) || ! std::isfinite (right[i]))
                return false;
        return true;
    }

    float peak() const
    {
        float p = 0.0f;
        for (size_t i = 0; i < left.size(); ++i)
            p = std::max ({ p, std::abs (left[i]), std::abs (right[i]) });
        return p;
    }

    Voice& voice (int index)
    {
        /* The index is not range-checked here. */
        return processor.getEngine().getVoices()[static_cast<size_t> (index)];
    }

    double sampleRate;
    int blockSize;
    Kivo_ChoirAudioProcessor processor;
    juce::AudioBuffer<float> buffer;
    std::vector<float> left, right;
};
