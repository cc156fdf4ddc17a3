/*
 * Checks the words engine's text side and its note-side helpers. parse turns text and a language
 * index into a Line of syllables, plus a list of spans it could not sing and a truncated flag. The
 * helpers below turn a Line into short strings so each expectation reads as one literal.
 * SyllableStepper picks the syllable for each note-on from sample position, rate and legato.
 * LineExchange hands a finished Line from a writer to a reader. Tests that need the phoneme
 * library skip themselves without it, while the spelled tests run everywhere.
 */
#include "engine/Syllables.h"
#include "engine/Lyrics.h"

#include <gtest/gtest.h>

#include <string>

using namespace words;

namespace
{
// Language indexes as parse takes them, and as positions in languageNames and languageCodes, which
// the failure messages print.
constexpr int latin = 0, italian = 1, english = 2, german = 3, french = 4, spanish = 5;

// Finds the letter by the vowel's position in "OIEAU", so every vowel other than noVowel must be 0
// to 4; noVowel prints as '?'.
char slotLetter (Vowel v)
{
    constexpr const char* letters = "OIEAU";
    return v == noVowel ? '?' : letters[v];
}

// The '?' after the switch covers a value outside the listed enumerators.
char consonantLetter (Consonant c)
{
    switch (c)
    {
        case Consonant::none:
            return '.';
        case Consonant::hiss:
            return 's';
        case Consonant::voicedHiss:
            return 'z';
        case Consonant::stop:
            return 't';
        case Consonant::voicedStop:
            return 'd';
        case Consonant::hum:
            return 'm';
    }
    return '?';
}

/** The line as vowels: "I I E E>I O". */
std::string vowels (const Line& line)
{
    // Syllables are separated by single spaces; a gliding syllable adds ">" and its target, so eh
    // gliding to ee prints "E>I".
    std::string out;
    for (int i = 0; i < line.count; ++i)
    {
        const auto& s = line.syllables[static_cast<size_t> (i)];
        if (! out.empty())
            out += ' ';
        out += slotLetter (s.vowel);
        if (s.glideTo != noVowel)
            out += std::string (">") + slotLetter (s.glideTo);
    }
    return out;
}

/** The line as onset, vowel and coda classes: "tI. mI. .E." */
std::string shapes (const Line& line)
{
    // Three letters per syllable, onset then vowel then coda; "sOm" is a hissed onset, oh, and a
    // hummed coda.
    std::string out;
    for (int i = 0; i < line.count; ++i)
    {
        const auto& s = line.syllables[static_cast<size_t> (i)];
        if (! out.empty())
            out += ' ';
        out += consonantLetter (s.onset);
        out += slotLetter (s.vowel);
        out += consonantLetter (s.coda);
    }
    return out;
}

// Each span prints as "start+length " with a trailing space, so no unsung spans gives the empty
// string and two give "10+1 16+3 ".
std::string unsung (const ParseResult& r)
{
    std::string out;
    for (const auto& u : r.unsung)
        out += std::to_string (u.start) + "+" + std::to_string (u.length) + " ";
    return out;
}

// One input line, its language, and the expected output of vowels().
struct Case
{
    const char* text;
    int language;
    const char* vowels;
};
} // namespace

// A few lines in each language, as the phoneme library reads them: diphthongs glide (Latin and
// Italian "lei" from eh to ee, German "lei" and English "night" from ah to ee), French "lu" is a
// front rounded vowel and sings ee, English "o" glides from oh to oo.
TEST (Syllables, LinesInEachLanguageSingTheirVowels)
{
    // These readings come from the phoneme library, so without it the expectations would not hold.
    if (! hasPhonemeLibrary())
        GTEST_SKIP() << "built without the phoneme library";

    const Case cases[] = {
        { "Ky-ri-e e-lei-son", latin, "I I E E E>I O" },
        { "Glo-ri-a in ex-cel-sis De-o", latin, "O I A I E E I E O" },
        { "A-ve Ma-ri-a", italian, "A E A I A" },
        { "Ky-ri-e e-lei-son", italian, "I I E E E>I O" },
        { "Silent night", english, "A>I E A>I" },
        { "De-o", english, "E O>U" },
        { "Stil-le Nacht hei-li-ge Nacht", german, "I E A A>I I E A" },
        { "la li lu", french, "A I I" },
        { "Il est n\xc3\xa9 le di-vin En-fant", french, "I E E E I E A A" },
        { "No-che de paz", spanish, "O E E A" },
    };
    // Only the vowels are compared here; consonant classes are checked separately.
    for (const auto& c : cases)
        EXPECT_EQ (vowels (parse (c.text, c.language).line), c.vowels)
            << c.text << " in " << languageNames[static_cast<size_t> (c.language)];
}

TEST (Syllables, ConsonantsGetTheirClasses)
{
    // Onset and coda classes also come from the library, so this test skips without it.
    if (! hasPhonemeLibrary())
        GTEST_SKIP() << "built without the phoneme library";
    // Onset, vowel, coda: t stop, d voiced stop, s hiss, z voiced hiss, m hummed, . none.
    EXPECT_EQ (shapes (parse ("Ky-ri-e e-lei-son", latin).line), "tI. mI. .E. .E. mE. sOm");
    EXPECT_EQ (shapes (parse ("Glo-ri-a", latin).line), "dO. mI. .A.");
    EXPECT_EQ (shapes (parse ("Nacht", german).line), "mAt");
    EXPECT_EQ (shapes (parse ("A-ve", german).line), ".A. zE.");
}

// Canonical Roman numerals (the library reads Latin "li" as fifty-one) and anything read out as
// more vowels than the letters hold are spelled; digits are never sung.
TEST (Syllables, NumbersAreNeverSung)
{
    // Runs for every language, library or not: the same numbers come out regardless of language.
    for (int language = 0; language < static_cast<int> (languageCodes.size()); ++language)
    {
        // In "li vi mix 3 dix MCM" the span 10+1 is the digit and 16+3 is MCM, which has no vowel;
        // the other four words each sing ee.
        const auto r = parse ("li vi mix 3 dix MCM", language);
        EXPECT_EQ (vowels (r.line), "I I I I") << languageCodes[static_cast<size_t> (language)];
        EXPECT_EQ (unsung (r), "10+1 16+3 ") << languageCodes[static_cast<size_t> (language)];
    }
}

// Without the library (another platform, a build without it) and for words in brackets.
TEST (Syllables, SpelledRules)
{
    // These run with the third argument true, the spelled reading, which works without the phoneme
    // library.
    const Case cases[] = {
        { "la li lu", latin, "A I U" },
        { "ee eh ah oh oo", latin, "I E A O U" },
        { "Ky-ri-e e-lei-son", latin, "I I E E E>I O" },
        { "aha", latin, "A A" },
        { "au-ra", latin, "A>U A" },
        { "\xc3\xa9l\xc3\xa8ve \xc3\xbc", latin, "E E E U" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (vowels (parse (c.text, c.language, true).line), c.vowels) << c.text;

    // Letters collapse into the six classes: ch, k, q and x as onsets are stops, x as a coda is a
    // hiss, v and z are voiced hisses, sh, th and h are hisses, and m is hummed.
    EXPECT_EQ (shapes (parse ("cha ka qo xa ax va za sha tha hi ma", latin, true).line),
               "tA. tA. tO. tA. .As zA. sA. sA. sA. sI. mA.");
    // Unvoiced p and t give stops; b, d and g give voiced stops.
    EXPECT_EQ (shapes (parse ("pa-ta-ba-da-ga", latin, true).line), "tA. tA. dA. dA. dA.");
}

TEST (Syllables, BracketsSpellTheWordsInThem)
{
    // English reads "Ky" as in "sky"; in brackets it sings its letters.
    EXPECT_EQ (vowels (parse ("[Ky-ri-e] lu", english).line).substr (0, 5), "I I E");
    // Only with the library does bare "Ky" read as English and glide, which shows that the
    // brackets are what changed the reading.
    if (hasPhonemeLibrary())
    {
        EXPECT_EQ (vowels (parse ("Ky", english).line), "A>I");
    }
}

// Each input must give the same line and unsung list whether it is spelled or not.
TEST (Syllables, AnyTextIsHandledAndWhatCannotBeSungIsListed)
{
    struct Unsingable
    {
        std::string text;
        const char* vowels;
        const char* unsung;
    };
    // The length 7 keeps the embedded NUL in the string; its unsung spans are the two control
    // characters at 2 and the NUL at 6.
    const Unsingable cases[] = {
        { "", "", "" },
        { "\xff\xfela", "A", "0+2 " },                            // invalid UTF-8
        { "\xc0\xafla", "A", "0+2 " },                            // an overlong slash
        { "la \xf0\x9f\x98\x80 lu", "A U", "3+1 " },              // emoji
        { "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d la", "A", "0+4 " },   // Hebrew
        { std::string ("la\x01\x07lu\0", 7), "A U", "2+2 6+1 " }, // control characters, a NUL
        { "hm, la!", "A", "0+2 " },                               // no vowel
        { "- -- [ ] ]la[", "A", "" },
    };
    for (const auto& c : cases)
        for (const bool spelled : { false, true })
        {
            const auto r = parse (c.text, latin, spelled);
            EXPECT_EQ (vowels (r.line), c.vowels) << c.text;
            EXPECT_EQ (unsung (r), c.unsung) << c.text;
        }
}

TEST (Syllables, LongTextsFillTheLineAndTheRestIsUnsung)
{
    // Both texts reach at least 100000 characters: one has many short words, the other is a single
    // long word.
    std::string words;
    while (words.size() < 100000)
        words += "la ";
    std::string letters;
    while (letters.size() < 100000)
        letters += "la";
    for (const auto& text : { words, letters })
    {
        // The line stops at Line::maxSyllables and sets truncated instead of growing or failing.
        const auto r = parse (text, latin);
        EXPECT_EQ (r.line.count, Line::maxSyllables);
        EXPECT_TRUE (r.truncated);
    }
    const auto unsungWords = parse (words, latin).unsung;
    ASSERT_FALSE (unsungWords.empty());
    // The last unsung span reaches the end of the text, so the cut-off syllables are listed and
    // none are dropped silently.
    EXPECT_EQ (unsungWords.back().start + unsungWords.back().length, words.size());
}

TEST (Syllables, SyllablesPointAtTheirLetters)
{
    // textStart and textLength locate each syllable's letters in the text; the double space before
    // lu is counted in its start of 6.
    const auto r = parse ("\xc3\xa9-la  lu", latin, true);
    ASSERT_EQ (r.line.count, 3);
    EXPECT_EQ (r.line.syllables[1].textStart, 2u);
    EXPECT_EQ (r.line.syllables[1].textLength, 2u);
    EXPECT_EQ (r.line.syllables[2].textStart, 6u);
}

namespace
{
// A line with only its count set, which is all the stepper needs to step and wrap.
Line lineOf (int count)
{
    Line line;
    line.count = count;
    return line;
}
} // namespace

// Note-ons as (milliseconds, legato) and the syllable each sings; a negative one restarts.
TEST (SyllableStepper, StepsChordsLegatoLoopAndRestart)
{
    // ms below zero means call restart() instead of a note-on; syllable is -1 when nothing can be
    // sung, and starts says whether the syllable begins anew or carries on.
    struct Event
    {
        double ms;
        bool legato;
        int syllable;
        bool starts;
    };
    struct Run
    {
        const char* what;
        int count;
        std::vector<Event> events;
    };
    // Times become sample positions at this rate: 14.9 ms truncates to 715 samples and 15.1 ms to
    // 724, on either side of the 720 samples that 15 ms spans.
    constexpr double rate = 48000.0;
    const Run runs[] = {
        { "each note the next",
          3,
          { { 0, false, 0, true }, { 500, false, 1, true }, { 900, false, 2, true } } },
        { "loops at the end",
          2,
          { { 0, false, 0, true }, { 100, false, 1, true }, { 200, false, 0, true } } },
        { "a chord within 15 ms",
          3,
          { { 0, false, 0, true },
            { 5, false, 0, false },
            { 14.9, false, 0, false },
            { 15.1, false, 1, true } } },
        { "the chord counts from its first note",
          3,
          { { 0, false, 0, true }, { 10, false, 0, false }, { 20, false, 1, true } } },
        { "legato continues",
          3,
          { { 0, false, 0, true },
            { 400, true, 0, false },
            { 800, true, 0, false },
            { 1200, false, 1, true } } },
        { "restart",
          3,
          { { 0, false, 0, true },
            { 100, false, 1, true },
            { -1, false, 0, false },
            { 200, false, 0, true },
            { 300, true, 0, false } } },
        { "legato after a restart starts",
          3,
          { { 0, false, 0, true }, { -1, false, 0, false }, { 100, true, 0, true } } },
        { "an empty line sings nothing",
          0,
          { { 0, false, -1, false }, { 100, false, -1, false } } },
        { "one syllable", 1, { { 0, false, 0, true }, { 100, false, 0, true } } },
    };
    for (const auto& run : runs)
    {
        const auto line = lineOf (run.count);
        SyllableStepper stepper;
        stepper.setLine (line);
        for (const auto& e : run.events)
        {
            // A restart sends the next note back to syllable 0, and that note starts it even when
            // it is legato, as the later runs expect.
            if (e.ms < 0)
            {
                stepper.restart();
                continue;
            }
            const auto step =
                stepper.noteOn (static_cast<std::int64_t> (e.ms * rate / 1000.0), rate, e.legato);
            EXPECT_EQ (step.syllable, e.syllable) << run.what << " at " << e.ms << " ms";
            EXPECT_EQ (step.starts, e.starts) << run.what << " at " << e.ms << " ms";
        }
    }
}

// After setLine the next note sings syllable 0 of the new line, even when it is legato and the old
// line had already reached its second syllable.
TEST (SyllableStepper, ANewLineStartsFromItsFirstSyllable)
{
    const auto first = lineOf (4), second = lineOf (2);
    SyllableStepper stepper;
    stepper.setLine (first);
    stepper.noteOn (0, 48000.0, false);
    stepper.noteOn (48000, 48000.0, false);
    stepper.setLine (second);
    EXPECT_EQ (stepper.noteOn (96000, 48000.0, true).syllable, 0);
}

// The reader gets the newest published line, and only once.
TEST (LineExchange, TheReaderTakesTheNewestPublishedLineOnce)
{
    LineExchange exchange;
    // Before anything is published, take() returns null and current() is an empty line.
    EXPECT_EQ (exchange.take(), nullptr);
    EXPECT_EQ (exchange.current().count, 0);
    for (int count : { 3, 5 })
    {
        exchange.lineToWrite().count = count;
        exchange.publish();
    }
    const auto* line = exchange.take();
    ASSERT_NE (line, nullptr);
    EXPECT_EQ (line->count, 5);
    EXPECT_EQ (exchange.take(), nullptr);
    EXPECT_EQ (exchange.current().count, 5);

    // The writer never writes the line the reader holds.
    exchange.lineToWrite().count = 7;
    EXPECT_EQ (exchange.current().count, 5);
    exchange.publish();
    line = exchange.take();
    ASSERT_NE (line, nullptr);
    EXPECT_EQ (line->count, 7);
}
