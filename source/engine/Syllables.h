#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/** Sung words: a line of text turned into syllables, each with its vowel slot (or two, for a
    diphthong) and the consonant classes of its onset and coda. */
namespace words
{
/** The vowel slots of the formant table (its vowelNames order: oh, ee, eh, ah, oo). */
enum Vowel : std::uint8_t
{
    vowelO = 0,
    vowelI = 1,
    vowelE = 2,
    vowelA = 3,
    vowelU = 4,
    noVowel = 0xff
};

/** How a consonant is shaped: hissed ones as a noise burst, stops as a closure and a click,
    hummed ones as a voiced start with the formants closed down. */
enum class Consonant : std::uint8_t
{
    none,
    hiss,
    voicedHiss,
    stop,
    voicedStop,
    hum
};

/** One sung syllable; fixed size, so a line fits in fixed storage for the audio thread. */
struct Syllable
{
    Vowel vowel = vowelA;
    /** The vowel a diphthong glides to within the note, or noVowel. */
    Vowel glideTo = noVowel;
    Consonant onset = Consonant::none;
    Consonant coda = Consonant::none;
    /** Where the syllable's letters are in the text, in characters (code points). */
    std::uint32_t textStart = 0;
    std::uint32_t textLength = 0;
};

/** Languages of the text, by the name the phoneme library knows them under; Latin first, the
    default. */
inline constexpr std::array<const char*, 6> languageCodes { "la", "it", "en", "de", "fr", "es" };
inline constexpr std::array<const char*, 6> languageNames { "Latin",  "Italian", "English",
                                                            "German", "French",  "Spanish" };
inline constexpr int defaultLanguage = 0;

/** A parsed line: at most maxSyllables syllables, the rest of a longer text is not sung. */
struct Line
{
    static constexpr int maxSyllables = 512;
    std::array<Syllable, maxSyllables> syllables {};
    int count = 0;
};

/** A stretch of the text that is not sung, in characters. */
struct Unsung
{
    std::uint32_t start = 0;
    std::uint32_t length = 0;
};

struct ParseResult
{
    Line line;
    std::vector<Unsung> unsung;
    /** True when the text holds more syllables than the line; the rest is not sung. */
    bool truncated = false;
};

/** True when the build has the phoneme library and its data loads. */
bool hasPhonemeLibrary();

/** Turns a line of words into syllables. Hyphens mark syllables; a word in brackets, or any
    word when the phoneme library is missing or useSpelling is set, follows the spelled rules.
    Message thread only: the phoneme library keeps global state. Any text is accepted: what
    cannot be sung (digits, symbols, letters of other scripts, invalid UTF-8) is listed in
    unsung. */
ParseResult parse (std::string_view utf8Text, int language, bool useSpelling = false);

/** The spelled rules on one syllable's letters (lower case ASCII and accented Latin letters):
    the syllables they give (several when the letters hold several vowel groups). */
std::vector<Syllable> spell (std::u32string_view letters);

/** The slot nearest to one vowel sound of the phoneme library's IPA output, or noVowel. */
Vowel vowelOfIpa (char32_t symbol) noexcept;
/** The class of one consonant of the IPA output (its first symbol), or none. */
Consonant consonantOfIpa (char32_t symbol) noexcept;
} // namespace words
