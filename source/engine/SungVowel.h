#pragma once

#include "FormantBank.h"
#include "Lyrics.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace words
{
/** What the message thread hands the renderer for the sung words: the parsed line and the
    words' settings, all lock-free. */
struct WordsInput
{
    static constexpr float defaultGlideMs = 40.0f;
    static constexpr float maxGlideMs = 500.0f;
    /** The controller that sends the line back to its first syllable (value 64 or more):
        85, one General MIDI leaves undefined. */
    static constexpr int restartController = 85;
    /** While this controller is at 64 or more, note-ons continue the syllable sung (a melisma);
        86, also undefined. */
    static constexpr int melismaController = 86;

    LineExchange lines;
    std::atomic<bool> enabled { false };
    std::atomic<float> glideMs { defaultGlideMs };
    std::atomic<float> consonantLevel { 0.5f };
    std::atomic<bool> restartRequested { false };
    /** The renderer's current syllable, for the editor's highlight; -1 before the first. */
    std::atomic<int> currentSyllable { -1 };
};

/** The vowel the formant bank sings while the words are on: each syllable's slot of the current
    voice type, reached over the vowel glide from wherever the last vowel was; a diphthong then
    glides on to its second slot. The vowel routes (LFO, wheel, aftertouch) move it along the
    vowel axis from the point where the vowel order puts its slot. Audio thread only. */
class SungVowel
{
public:
    /** A diphthong holds its first vowel this long after the syllable starts, then glides to
        the second over diphthongGlideMs. */
    static constexpr float diphthongHoldMs = 100.0f;
    static constexpr float diphthongGlideMs = 120.0f;

    void prepare (double sampleRate) noexcept
    {
        samplesPerMs = static_cast<float> (sampleRate / 1000.0);
    }

    /** A new syllable starts now. */
    void sing (const Syllable& syllable, float glideMs) noexcept;

    /** The vowel for the next host sample; routesOffset is the routes' move in axis units. */
    FormantBank::Vowel next (const formantFilter& table, int voiceType,
                             const std::array<int, 5>& vowelOrder, int routesOffset) noexcept;

    /** True once the glides of the syllable are over: the vowel holds while the routes do. */
    bool isSettled() const noexcept
    {
        const auto end =
            glideTo == noVowel
                ? glideSamples
                : std::max (glideSamples, (diphthongHoldMs + diphthongGlideMs) * samplesPerMs);
        return ! started || elapsed >= end;
    }

    /** The slot's own formants for a voice type, moved along the axis by offset. */
    static FormantBank::Vowel slotVowel (const formantFilter& table, int voiceType,
                                         const std::array<int, 5>& vowelOrder, int slot,
                                         int offset) noexcept;

private:
    FormantBank::Vowel last {};
    FormantBank::Vowel from {};
    int slot = vowelA;
    int glideTo = noVowel;
    float elapsed = 0.0f; // samples since the syllable started
    float glideSamples = 0.0f;
    float samplesPerMs = 48.0f;
    bool started = false;
    bool hasLast = false;
};
} // namespace words
