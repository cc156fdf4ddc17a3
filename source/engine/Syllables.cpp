#include "Syllables.h"

#include <algorithm>
#include <mutex>
#include <regex>

#if VOZOZ_HAS_ESPEAK
#include <espeak-ng/speak_lib.h>
#endif

namespace words
{
namespace
{
constexpr char32_t replacementCharacter = 0xfffd;

struct Character
{
    char32_t code;
    std::uint32_t index;
};

/** Code points of UTF-8 text; every byte of an invalid sequence becomes one replacement
    character. */
std::vector<Character> decode (std::string_view text)
{
    std::vector<Character> out;
    out.reserve (text.size());
    std::uint32_t index = 0;
    size_t i = 0;
    while (i < text.size())
    {
        const auto lead = static_cast<unsigned char> (text[i]);
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xe  ? 3
                     : (lead >> 3) == 0x1e ? 4
                                           : 0;
        char32_t code = length == 1   ? lead
                        : length == 2 ? (lead & 0x1fu)
                        : length == 3 ? (lead & 0xfu)
                                      : (lead & 0x7u);
        bool valid = length > 0 && i + static_cast<size_t> (length) <= text.size();
        for (int k = 1; valid && k < length; ++k)
        {
            const auto next = static_cast<unsigned char> (text[i + static_cast<size_t> (k)]);
            valid = (next & 0xc0) == 0x80;
            code = (code << 6) | (next & 0x3fu);
        }
        // Overlong forms, surrogates and values beyond Unicode are invalid too.
        static constexpr char32_t smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
        if (valid &&
            (code < smallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)))
            valid = false;
        if (! valid)
        {
            out.push_back ({ replacementCharacter, index++ });
            ++i;
            continue;
        }
        out.push_back ({ code, index++ });
        i += static_cast<size_t> (length);
    }
    return out;
}

// Latin Extended-A (U+0100 to U+017F) folded to the base letter, lower case.
constexpr std::string_view extendedA =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiiijjkkkllllllllllnnnnnnnnnoooooooo"
    "rrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
static_assert (extendedA.size() == 0x80);
// Latin-1 letters (U+00C0 to U+00FF, the two signs aside) folded the same way.
constexpr std::string_view latin1 =
    "aaaaaaaceeeeiiiidnooooo*ouuuuytsaaaaaaaceeeeiiiidnooooo*ouuuuyty";
static_assert (latin1.size() == 0x40);

/** The base letter (a to z) of a Latin letter, or 0 for anything else. */
char foldLetter (char32_t c) noexcept
{
    if (c >= 'a' && c <= 'z')
        return static_cast<char> (c);
    if (c >= 'A' && c <= 'Z')
        return static_cast<char> (c - 'A' + 'a');
    if (c >= 0xc0 && c <= 0xff)
    {
        const char folded = latin1[c - 0xc0];
        return folded == '*' ? 0 : folded;
    }
    if (c >= 0x100 && c <= 0x17f)
        return extendedA[c - 0x100];
    return 0;
}

bool isHyphen (char32_t c) noexcept
{
    return c == '-' || c == 0x2010 || c == 0x2011;
}
bool isApostrophe (char32_t c) noexcept
{
    return c == '\'' || c == 0x2019;
}
bool isSpace (char32_t c) noexcept
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xa0 || c == 0x3000;
}
/** Punctuation is neither sung nor shown as unsung. */
bool isPunctuation (char32_t c) noexcept
{
    static constexpr std::u32string_view marks =
        U".,;:!?\"()\u00ab\u00bb\u2013\u2014\u201c\u201d\u201e\u2018\u00bf\u00a1";
    return marks.find (c) != std::u32string_view::npos;
}

/** One sound of a syllable: a vowel (with the slot a diphthong glides to) or a consonant. */
struct Sound
{
    bool isVowel = false;
    Vowel vowel = noVowel;
    Vowel glideTo = noVowel;
    Consonant consonant = Consonant::none;
    bool stressed = false;
};

bool isGlideTarget (Vowel v) noexcept
{
    return v == vowelI || v == vowelU;
}

/** Groups sounds into syllables, one per vowel nucleus. An unstressed ee or oo right after
    another vowel joins it as a diphthong; a lone consonant between vowels opens the next
    syllable, a cluster gives its first consonant to the coda before. */
std::vector<Syllable> group (const std::vector<Sound>& sounds)
{
    std::vector<Sound> merged;
    for (const auto& s : sounds)
    {
        if (s.isVowel && ! merged.empty() && merged.back().isVowel &&
            merged.back().glideTo == noVowel && ! s.stressed &&
            (s.vowel == merged.back().vowel || isGlideTarget (s.vowel)))
        {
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
            if (! out.empty() && pending.size() > 1)
                out.back().coda = pending.front();
            syllable.onset = out.empty() ? pending.front() : pending.back();
        }
        pending.clear();
        out.push_back (syllable);
    }
    if (! out.empty() && ! pending.empty())
        out.back().coda = pending.back();
    return out;
}

Vowel spelledVowel (char c) noexcept
{
    switch (c)
    {
        case 'a':
            return vowelA;
        case 'e':
            return vowelE;
        case 'i':
        case 'y':
            return vowelI;
        case 'o':
            return vowelO;
        case 'u':
            return vowelU;
        default:
            return noVowel;
    }
}

Consonant spelledConsonant (char c) noexcept
{
    switch (c)
    {
        case 's':
        case 'f':
        case 'h':
        case 'z':
            return Consonant::hiss;
        case 'v':
            return Consonant::voicedHiss;
        case 'p':
        case 't':
        case 'c':
        case 'k':
        case 'q':
        case 'x':
            return Consonant::stop;
        case 'b':
        case 'd':
        case 'g':
            return Consonant::voicedStop;
        case 'm':
        case 'n':
        case 'l':
        case 'r':
        case 'w':
        case 'j':
            return Consonant::hum;
        default:
            return Consonant::none;
    }
}

#if VOZOZ_HAS_ESPEAK
/** Longer runs of letters are no word of any language; they are spelled. */
constexpr size_t longestWord = 48;

size_t countVowelGroups (std::u32string_view letters)
{
    size_t groups = 0;
    bool inVowel = false;
    for (auto c : letters)
    {
        const bool vowel = spelledVowel (foldLetter (c)) != noVowel;
        groups += vowel && ! inVowel ? 1 : 0;
        inVowel = vowel;
    }
    return groups;
}

/** A canonical Roman numeral (LI, VI, MIX): the phoneme library reads these as numbers. */
bool isRomanNumeral (std::u32string_view letters)
{
    std::string ascii;
    for (auto c : letters)
        ascii += static_cast<char> (foldLetter (c) - 'a' + 'A');
    static const std::regex roman ("M{0,3}(CM|CD|D?C{0,3})(XC|XL|L?X{0,3})(IX|IV|V?I{0,3})");
    return ! ascii.empty() && std::regex_match (ascii, roman);
}

std::mutex& libraryLock()
{
    static std::mutex lock;
    return lock;
}

bool initialiseLibrary()
{
    static const bool loaded =
        espeak_Initialize (AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) > 0;
    return loaded;
}

std::string encode (std::u32string_view letters)
{
    std::string out;
    for (auto c : letters)
    {
        if (c < 0x80)
            out += static_cast<char> (c);
        else if (c < 0x800)
        {
            out += static_cast<char> (0xc0 | (c >> 6));
            out += static_cast<char> (0x80 | (c & 0x3f));
        }
        else
        {
            out += static_cast<char> (0xe0 | (c >> 12));
            out += static_cast<char> (0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char> (0x80 | (c & 0x3f));
        }
    }
    return out;
}

/** The library's IPA for one syllable's letters, as sounds. Caller holds the library lock. */
std::vector<Sound> soundsFromLibrary (std::u32string_view letters)
{
    const auto text = encode (letters);
    const void* position = text.c_str();
    std::string ipa;
    // The library answers clause by clause; a phoneme separator keeps phonemes apart.
    constexpr int separator = '|';
    while (position != nullptr)
    {
        const char* phonemes = espeak_TextToPhonemes (&position, espeakCHARS_UTF8,
                                                      espeakPHONEMES_IPA | (separator << 8));
        if (phonemes == nullptr)
            break;
        ipa += phonemes;
        ipa += '|';
    }

    std::vector<Sound> sounds;
    Sound current;
    bool stressed = false;
    bool inLanguageMark = false;
    bool startsWithSchwa = false;
    constexpr char32_t schwa = 0x259;
    auto finish = [&]
    {
        if (current.isVowel || current.consonant != Consonant::none)
            sounds.push_back (current);
        current = {};
    };
    for (const auto& character : decode (ipa))
    {
        const auto c = character.code;
        if (inLanguageMark)
        {
            inLanguageMark = c != ')';
            continue;
        }
        if (c == '(')
        {
            finish();
            inLanguageMark = true;
        }
        else if (c == '|' || c == ' ' || c == '\n' || c == '_')
        {
            finish();
        }
        else if (c == 0x2c8 || c == 0x2cc) // primary and secondary stress
            stressed = true;
        else if (const auto vowel = vowelOfIpa (c); vowel != noVowel)
        {
            if (! current.isVowel)
            {
                current = {};
                current.isVowel = true;
                current.vowel = vowel;
                current.stressed = stressed;
                startsWithSchwa = c == schwa;
                stressed = false;
            }
            else if (current.glideTo == noVowel && vowel != current.vowel)
            {
                current.glideTo = vowel;
                // The schwa that starts a glide to oo (English "go") is nearest to oh.
                if (startsWithSchwa && vowel == vowelU)
                    current.vowel = vowelO;
            }
        }
        else if (! current.isVowel && current.consonant == Consonant::none)
            current.consonant = consonantOfIpa (c);
    }
    finish();
    return sounds;
}
#endif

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

/** One stretch of letters between hyphens (or a whole word), with where it sits in the text. */
struct Chunk
{
    std::u32string letters;
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    bool spelled = false;
};
} // namespace

Vowel vowelOfIpa (char32_t c) noexcept
{
    switch (c)
    {
        case 'i':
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

std::vector<Syllable> spell (std::u32string_view letters)
{
    return spellSounds (letters, Line::maxSyllables);
}

bool hasPhonemeLibrary()
{
#if VOZOZ_HAS_ESPEAK
    const std::lock_guard<std::mutex> guard (libraryLock());
    return initialiseLibrary();
#else
    return false;
#endif
}

ParseResult parse (std::string_view utf8Text, int language, bool useSpelling)
{
    ParseResult result;
    const auto characters = decode (utf8Text);
    const auto textEnd = static_cast<std::uint32_t> (characters.size());

#if VOZOZ_HAS_ESPEAK
    std::unique_lock<std::mutex> guard (libraryLock());
    bool library = ! useSpelling && initialiseLibrary();
    if (library)
    {
        const auto index = std::clamp (language, 0, static_cast<int> (languageCodes.size()) - 1);
        library = espeak_SetVoiceByName (languageCodes[static_cast<size_t> (index)]) == EE_OK;
    }
#else
    (void)language;
    (void)useSpelling;
#endif

    auto markUnsung = [&result] (std::uint32_t start, std::uint32_t end)
    {
        if (end <= start)
            return;
        if (! result.unsung.empty() &&
            result.unsung.back().start + result.unsung.back().length == start)
            result.unsung.back().length += end - start;
        else
            result.unsung.push_back ({ start, end - start });
    };

    auto addChunk = [&] (Chunk& chunk)
    {
        if (chunk.letters.empty())
            return;
        const auto room = static_cast<size_t> (Line::maxSyllables - result.line.count);
        std::vector<Syllable> syllables;
#if VOZOZ_HAS_ESPEAK
        if (library && ! chunk.spelled && chunk.letters.size() <= longestWord &&
            ! isRomanNumeral (chunk.letters))
        {
            syllables = group (soundsFromLibrary (chunk.letters));
            // Read as a number or an abbreviation: far more vowels than the letters hold.
            if (syllables.size() > countVowelGroups (chunk.letters) + 1)
                syllables.clear();
        }
        if (syllables.empty())
#endif
            syllables = spellSounds (chunk.letters, room + 1);

        if (syllables.size() > room)
        {
            syllables.resize (room);
            result.truncated = true;
        }
        if (syllables.empty())
            markUnsung (chunk.start, chunk.end);
        for (auto& s : syllables)
        {
            s.textStart = chunk.start;
            s.textLength = chunk.end - chunk.start;
            result.line.syllables[static_cast<size_t> (result.line.count++)] = s;
        }
        chunk = {};
    };

    Chunk chunk;
    bool inBrackets = false;
    for (const auto& [code, index] : characters)
    {
        if (result.line.count >= Line::maxSyllables)
        {
            result.truncated = true;
            markUnsung (index, textEnd);
            break;
        }
        if (foldLetter (code) != 0)
        {
            if (chunk.letters.empty())
                chunk.start = index;
            chunk.letters += code;
            chunk.end = index + 1;
            chunk.spelled = inBrackets;
            continue;
        }
        if (isApostrophe (code))
            continue;
        addChunk (chunk);
        if (code == '[')
            inBrackets = true;
        else if (code == ']')
            inBrackets = false;
        else if (! isHyphen (code) && ! isSpace (code) && ! isPunctuation (code))
            markUnsung (index, index + 1);
    }
    addChunk (chunk);
    return result;
}
} // namespace words
