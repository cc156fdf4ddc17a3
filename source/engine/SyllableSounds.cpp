/*
 * Turns a flat list of sounds into syllables, and maps IPA symbols to the five vowel slots and the
 * consonant classes. group() works in two passes. First it folds a repeated vowel, or an i or u
 * that follows, into the vowel before it. Then it hangs the consonants between nuclei on onsets
 * and codas.
 */
#include "SyllableSounds.h"

namespace words
{
namespace
{
bool isGlideTarget (Vowel v) noexcept
{
    // Only ee and oo can end a diphthong.
    return v == vowelI || v == vowelU;
}
} // namespace

std::vector<Syllable> group (const std::vector<Sound>& sounds)
{
    std::vector<Sound> merged;
    for (const auto& s : sounds)
    {
        // A vowel that already glides takes no more: a, i, u gives a gliding to i, then u as its
        // own syllable.
        if (s.isVowel && ! merged.empty() && merged.back().isVowel &&
            merged.back().glideTo == noVowel && ! s.stressed &&
            (s.vowel == merged.back().vowel || isGlideTarget (s.vowel)))
        {
            // The same vowel twice is one long vowel and leaves no trace; only a different one
            // sets the glide.
            if (s.vowel != merged.back().vowel)
                merged.back().glideTo = s.vowel;
            continue;
        }
        merged.push_back (s);
    }

    std::vector<Syllable> out;
    std::vector<Consonant> pending;
    for (const auto& s : merged)
    {
        if (! s.isVowel)
        {
            pending.push_back (s.consonant);
            continue;
        }
        Syllable syllable;
        syllable.vowel = s.vowel;
        syllable.glideTo = s.glideTo;
        if (! pending.empty())
        {
            // Between two nuclei, the first pending consonant closes the syllable before and the
            // last opens this one, and any in the middle are dropped: a n t a gives coda n and
            // onset t. A lone consonant only opens.
            if (! out.empty() && pending.size() > 1)
                out.back().coda = pending.front();
            // Before the first nucleus, the cluster's first consonant is the onset, so s t r a
            // starts with s.
            syllable.onset = out.empty() ? pending.front() : pending.back();
        }
        pending.clear();
        out.push_back (syllable);
    }
    // Trailing consonants give their last to the final coda; with no vowel at all, nothing is
    // returned.
    if (! out.empty() && ! pending.empty())
        out.back().coda = pending.back();
    return out;
}

Vowel vowelOfIpa (char32_t c) noexcept
{
    switch (c)
    {
        case 'i':
        // Rounded front vowels fall to the nearest slot by height, as y and ʏ do to i and ø and œ
        // to e.
        case 0x26a: // ɪ
        case 'y':
        case 0x28f: // ʏ
        case 0x268: // ɨ
            return vowelI;
        case 'e':
        case 0x25b: // ɛ
        case 0x259: // ə
        case 0x25a: // ɚ
        case 0x25c: // ɜ
        case 0x25d: // ɝ
        case 0xf8:  // ø
        case 0x153: // œ
        case 0x258: // ɘ
            return vowelE;
        case 'a':
        case 0x251: // ɑ
        case 0x250: // ɐ
        case 0x28c: // ʌ
        case 0xe6:  // æ
        case 0x276: // ɶ
            return vowelA;
        case 'o':
        case 0x254: // ɔ
        case 0x252: // ɒ
        case 0x275: // ɵ
        case 0x264: // ɤ
            return vowelO;
        case 'u':
        case 0x28a: // ʊ
        case 0x26f: // ɯ
        case 0x289: // ʉ
            return vowelU;
        default:
            return noVowel;
    }
}

Consonant consonantOfIpa (char32_t c) noexcept
{
    switch (c)
    {
        case 's':
        case 'f':
        case 'h':
        case 'x':
        case 0x283: // ʃ
        case 0x3b8: // θ
        case 0xe7:  // ç
        case 0x3c7: // χ
        case 0x255: // ɕ
        case 0x282: // ʂ
        case 0x127: // ħ
        case 0x278: // ɸ
            return Consonant::hiss;
        case 'z':
        case 'v':
        case 0x292: // ʒ
        case 0xf0:  // ð
        case 0x3b2: // β
        case 0x263: // ɣ
        case 0x29d: // ʝ
            return Consonant::voicedHiss;
        case 'p':
        case 't':
        case 'k':
        case 'c':
        case 'q':
        case 0x294: // ʔ
            return Consonant::stop;
        case 'b':
        case 'd':
        case 'g':
        case 0x261: // ɡ
        case 0x25f: // ɟ
            return Consonant::voicedStop;
        case 'm':
        case 'n':
        case 'l':
        case 'r':
        case 'w':
        case 'j':
        case 0x14b: // ŋ
        case 0x272: // ɲ
        case 0x27e: // ɾ
        case 0x279: // ɹ
        case 0x28e: // ʎ
        case 0x280: // ʀ
        case 0x281: // ʁ
        case 0x26b: // ɫ
        case 0x28b: // ʋ
        case 0x265: // ɥ
        case 0x271: // ɱ
            return Consonant::hum;
        default:
            return Consonant::none;
    }
}
} // namespace words
