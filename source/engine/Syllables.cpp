/*
 * Splits the decoded text into chunks of letters at every non-letter. Each chunk is read through
 * the phoneme reader or the spelled rules, and the results fill the fixed line, noting truncation
 * and each character left unsung. Indices are code-point positions, so syllables and unsung ranges
 * point back into the text.
 */
#include "Syllables.h"

#include "Letters.h"
#include "PhonemeLibrary.h"
#include "SpelledSyllables.h"

namespace words
{
namespace
{
/** One stretch of letters between hyphens (or a whole word), with where it sits in the text. */
struct Chunk
{
    std::u32string letters;
    // start is the first letter's index and end one past the last; spelled takes the bracket state
    // at the last letter.
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    bool spelled = false;
};
} // namespace

ParseResult parse (std::string_view utf8Text, int language, bool useSpelling)
{
    ParseResult result;
    const auto characters = decode (utf8Text);
    const auto textEnd = static_cast<std::uint32_t> (characters.size());

    const PhonemeReader reader (language, ! useSpelling);

    auto markUnsung = [&result] (std::uint32_t start, std::uint32_t end)
    {
        if (end <= start)
            return;
        // Touching ranges merge: {3, 2} followed by 5 to 7 becomes {3, 4}.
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
        if (! chunk.spelled)
            syllables = reader.syllables (chunk.letters);
        if (syllables.empty())
            syllables = spellSounds (chunk.letters, room + 1);

        if (syllables.size() > room)
        {
            syllables.resize (room);
            result.truncated = true;
        }
        // A chunk that yields no nucleus, such as consonants alone, is unsung as a whole.
        if (syllables.empty())
            markUnsung (chunk.start, chunk.end);
        for (auto& s : syllables)
        {
            // Every syllable of a chunk points at the whole chunk's letters.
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
        // Apostrophes neither end nor join a chunk, so an elided word stays one chunk.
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
