#pragma once

#include "Syllables.h"

#include <cstddef>
#include <string_view>
#include <vector>

/** The spelled rules: syllables read from the letters alone, for words in brackets and wherever
    the phoneme library is missing or cannot be trusted. */
namespace words
{
/** The slot of a vowel letter (a to z, y as i), or noVowel. */
Vowel spelledVowel (char letter) noexcept;

/** The syllables of one stretch of letters, stopping after limit vowel nuclei. */
std::vector<Syllable> spellSounds (std::u32string_view letters, size_t limit);
} // namespace words
