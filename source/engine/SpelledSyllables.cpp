#include "SpelledSyllables.h"

#include "Letters.h"
#include "SyllableSounds.h"

#include <string>

namespace words
{
namespace
{
/** A consonant letter sounds as the IPA symbol written the same, but for two: x is a stop here
    (spellSounds adds its hiss after it), and z is hissed unvoiced. */
Consonant spelledConsonant (char letter) noexcept
{
    if (letter == 'x')
        return Consonant::stop;
    if (letter == 'z')
        return Consonant::hiss;
    return consonantOfIpa (static_cast<char32_t> (letter));
}
} // namespace

Vowel spelledVowel (char letter) noexcept
{
    // The vowel letters, y among them, are their own IPA symbols.
    return vowelOfIpa (static_cast<char32_t> (letter));
}

std::vector<Syllable> spellSounds (std::u32string_view letters, size_t limit)
{
    std::vector<Sound> sounds;
    std::string folded;
    for (auto c : letters)
        if (const auto f = foldLetter (c); f != 0)
            folded += f;

    auto next = [&] (size_t i) { return i < folded.size() ? folded[i] : '\0'; };
    size_t nuclei = 0;
    for (size_t i = 0; i < folded.size() && nuclei < limit; ++i)
    {
        const char c = folded[i];
        const char n = next (i + 1);
        Sound s;
        if ((c == 'e' || c == 'o') && n == c)
        {
            s.isVowel = true;
            s.vowel = c == 'e' ? vowelI : vowelU;
            ++i;
        }
        else if (spelledVowel (c) != noVowel)
        {
            s.isVowel = true;
            s.vowel = spelledVowel (c);
            // ah, eh and oh sing their slot: the h is silent unless a vowel follows it.
            if (n == 'h' && (c == 'a' || c == 'e' || c == 'o') &&
                spelledVowel (next (i + 2)) == noVowel)
                ++i;
        }
        else if ((c == 's' || c == 't') && n == 'h')
        {
            s.consonant = Consonant::hiss;
            ++i;
        }
        else if (c == 'c' && n == 'h')
        {
            s.consonant = Consonant::stop;
            ++i;
        }
        else
            s.consonant = spelledConsonant (c);

        if (c == 'x')
        {
            sounds.push_back (s);
            s.consonant = Consonant::hiss;
        }
        nuclei += s.isVowel ? 1 : 0;
        if (s.isVowel || s.consonant != Consonant::none)
            sounds.push_back (s);
    }
    return group (sounds);
}

std::vector<Syllable> spell (std::u32string_view letters)
{
    return spellSounds (letters, Line::maxSyllables);
}
} // namespace words
