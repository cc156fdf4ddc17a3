#include "PhonemeLibrary.h"

#if VOZOZ_HAS_ESPEAK
#include "Letters.h"
#include "SpelledSyllables.h"
#include "SyllableSounds.h"

#include <algorithm>
#include <regex>
#include <string>

#include <espeak-ng/speak_lib.h>
#endif

namespace words
{
#if VOZOZ_HAS_ESPEAK
namespace
{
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
} // namespace

PhonemeReader::PhonemeReader (int language, bool wanted)
    : guard (libraryLock())
{
    ready = wanted && initialiseLibrary();
    if (ready)
    {
        const auto index = std::clamp (language, 0, static_cast<int> (languageCodes.size()) - 1);
        ready = espeak_SetVoiceByName (languageCodes[static_cast<size_t> (index)]) == EE_OK;
    }
}

std::vector<Syllable> PhonemeReader::syllables (std::u32string_view letters) const
{
    if (! ready || letters.size() > longestWord || isRomanNumeral (letters))
        return {};
    auto heard = group (soundsFromLibrary (letters));
    // Read as a number or an abbreviation: far more vowels than the letters hold.
    if (heard.size() > countVowelGroups (letters) + 1)
        heard.clear();
    return heard;
}

bool hasPhonemeLibrary()
{
    const std::lock_guard<std::mutex> lock (libraryLock());
    return initialiseLibrary();
}
#else
PhonemeReader::PhonemeReader (int, bool) {}

std::vector<Syllable> PhonemeReader::syllables (std::u32string_view) const
{
    return {};
}

bool hasPhonemeLibrary()
{
    return false;
}
#endif
} // namespace words
