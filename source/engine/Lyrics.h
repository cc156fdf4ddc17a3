#pragma once

#include "Syllables.h"

#include <atomic>
#include <cstdint>

namespace words
{
/** Hands parsed lines from the message thread to the audio thread without a lock or an
    allocation: three fixed lines, one written, one read, one in between. One writer thread and
    one reader thread. */
class LineExchange
{
public:
    /** Writer: the line to fill before publish(). */
    Line& lineToWrite() noexcept { return lines[static_cast<size_t> (writing)]; }
    /** Writer: hands the filled line over; the reader takes it at its next take(). */
    void publish() noexcept
    {
        writing = between.exchange (writing | freshBit, std::memory_order_acq_rel) & indexMask;
    }

    /** Reader: the newest published line when one came since the last call, else nullptr. */
    const Line* take() noexcept
    {
        if ((between.load (std::memory_order_acquire) & freshBit) == 0)
            return nullptr;
        reading = between.exchange (reading, std::memory_order_acq_rel) & indexMask;
        return &lines[static_cast<size_t> (reading)];
    }

    /** Reader: the line last taken (empty before any). */
    const Line& current() const noexcept { return lines[static_cast<size_t> (reading)]; }

private:
    static constexpr int freshBit = 4;
    static constexpr int indexMask = 3;
    std::array<Line, 3> lines {};
    std::atomic<int> between { 1 };
    int writing = 2;
    int reading = 0;
};

/** Which syllable each note-on sings: the next one, looping at the line's end; note-ons within
    chordSeconds of the one that took a syllable sing it too, and a legato note-on (mono and
    unison modes, another key still held) continues it, like a melisma. Audio thread only. */
class SyllableStepper
{
public:
    static constexpr double chordSeconds = 0.015;

    struct Step
    {
        /** The syllable to sing, or -1 when the line is empty. */
        int syllable = -1;
        /** True when this note-on starts the syllable (its onset consonant sounds). */
        bool starts = false;
    };

    /** A new line: the next note-on sings its first syllable. */
    void setLine (const Line& newLine) noexcept
    {
        line = &newLine;
        restart();
    }

    /** Back to the first syllable at the next note-on. */
    void restart() noexcept
    {
        next = 0;
        current = -1;
    }

    /** A note-on at sampleTime (samples at sampleRate since any fixed point). */
    Step noteOn (std::int64_t sampleTime, double sampleRate, bool legato) noexcept
    {
        if (line == nullptr || line->count <= 0)
            return {};
        if (current >= 0 && current < line->count)
        {
            const auto chordSamples = static_cast<std::int64_t> (chordSeconds * sampleRate);
            if (legato || sampleTime - startTime < chordSamples)
                return { current, false };
        }
        current = next < line->count ? next : 0;
        next = (current + 1) % line->count;
        startTime = sampleTime;
        return { current, true };
    }

    /** The syllable last started, or -1. */
    int currentSyllable() const noexcept { return current; }

private:
    const Line* line = nullptr;
    int next = 0;
    int current = -1;
    std::int64_t startTime = 0;
};
} // namespace words
