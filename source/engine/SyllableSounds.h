#pragma once

#include "Syllables.h"

#include <vector>

/** The sounds a word is heard as, and how they gather into syllables. */
namespace words
{
/** One sound of a syllable: a vowel (with the slot a diphthong glides to) or a consonant. */
struct Sound
{
    bool isVowel = false;
    Vowel vowel = noVowel;
    Vowel glideTo = noVowel;
    Consonant consonant = Consonant::none;
    bool stressed = false;
};

/** Groups sounds into syllables, one per vowel nucleus. An unstressed ee or oo right after
    another vowel joins it as a diphthong; a lone consonant between vowels opens the next
    syllable, a cluster gives its first consonant to the coda before. */
std::vector<Syllable> group (const std::vector<Sound>& sounds);
} // namespace words
