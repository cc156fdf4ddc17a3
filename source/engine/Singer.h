#pragma once

#include "Consonants.h"
#include "SungVowel.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>

namespace words
{
/** The sung words on the audio thread: follows the line through the note-ons of each block,
    starts each syllable's vowel and onset, and sounds its coda when the last key goes up. */
class Singer
{
public:
    void prepare (double sampleRate) noexcept;

    /** Takes a new line and the restart requests from input, then gives each note-on of the
        block its syllable. blockStart is the block's first sample counted from the start; in mono
        a note-on while another key is held continues the syllable sung. */
    void step (WordsInput& input, const juce::MidiBuffer& midi, std::int64_t blockStart,
               double sampleRate, bool mono) noexcept;

    /** Forgets the held keys with the held-note list, so that the next note-on is no legato one. */
    void releaseKeys() noexcept
    {
        keysDown = {};
        numKeysDown = 0;
    }

    /** True while the words are on and a syllable has started. */
    bool isSinging() const noexcept { return singing; }

    /** True when the sung vowel would not move: nothing is sung, or the glides are over and the
        consonant has sounded. */
    bool vowelHolds() const noexcept
    {
        return ! singing || (vowel.isSettled() && consonants.isIdle());
    }

    /** The sung vowel for the next host sample (see SungVowel::next). */
    FormantBank::Vowel nextVowel (const formantFilter& table, int voiceType,
                                  const std::array<int, 5>& vowelOrder, int routesOffset) noexcept
    {
        return vowel.next (table, voiceType, vowelOrder, routesOffset);
    }

    /** Shapes the consonant sounding now on one stereo sample. */
    void processConsonants (float& left, float& right) noexcept
    {
        consonants.process (left, right);
    }

private:
    static constexpr int numKeys = 128;

    SyllableStepper stepper;
    SungVowel vowel;
    Consonants consonants;
    std::array<bool, numKeys> keysDown {};
    int numKeysDown = 0;
    bool singing = false;
    bool melisma = false;
};
} // namespace words
