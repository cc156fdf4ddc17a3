/*
 * Builds the marked runs that the words view draws. makeRuns gives every character of the text one
 * mark, starting as sung, then overwrites them in a fixed order: the tail past a truncated line,
 * then the unsung ranges, then the current syllable. Because later marks overwrite earlier ones,
 * the current syllable wins. Equal neighbouring marks are then merged into runs. markRange does
 * the clamped fill for each step.
 */
#include "WordsRuns.h"

#include <algorithm>

namespace wordsruns
{
namespace
{
/** A range clamped to [0, textLength). */
void markRange (std::vector<Mark>& marks, std::uint32_t start, std::uint32_t length, Mark mark)
{
    // Working in 64 bits keeps begin plus length from wrapping round: a start near the top of the
    // 32-bit range with a length of 10 would otherwise end before it began.
    const auto size = static_cast<std::uint64_t> (marks.size());
    const auto begin = std::min<std::uint64_t> (start, size);
    const auto end = std::min<std::uint64_t> (begin + length, size);
    std::fill (marks.begin() + static_cast<std::ptrdiff_t> (begin),
               marks.begin() + static_cast<std::ptrdiff_t> (end), mark);
}
} // namespace

std::vector<Run> makeRuns (int textLength, const words::ParseResult& parsed, int currentSyllable)
{
    std::vector<Run> runs;
    if (textLength <= 0)
        return runs;

    // One mark per character, then runs of equal marks: right whatever order or overlap the
    // ranges come in.
    std::vector<Mark> marks (static_cast<size_t> (textLength), Mark::sung);
    const auto& line = parsed.line;
    const auto count = std::clamp (line.count, 0, words::Line::maxSyllables);
    // Only a truncated parse marks a tail. For example, a last syllable at textStart 10 with
    // length 3, in a 20-character text, marks characters 13 to 19 beyondLine. A line that ends at
    // or past the text marks nothing.
    if (parsed.truncated && count > 0)
    {
        const auto& last = line.syllables[static_cast<size_t> (count - 1)];
        const auto end = static_cast<std::uint64_t> (last.textStart) + last.textLength;
        if (end < marks.size())
            markRange (marks, static_cast<std::uint32_t> (end),
                       static_cast<std::uint32_t> (marks.size() - end), Mark::beyondLine);
    }
    for (const auto& range : parsed.unsung)
        markRange (marks, range.start, range.length, Mark::unsung);
    // This is marked last, so it overwrites unsung or beyondLine on the same characters. An index
    // of -1, or one at or past the clamped count, marks nothing.
    if (currentSyllable >= 0 && currentSyllable < count)
    {
        const auto& syllable = line.syllables[static_cast<size_t> (currentSyllable)];
        markRange (marks, syllable.textStart, syllable.textLength, Mark::current);
    }

    for (int i = 0; i < textLength; ++i)
    {
        const auto mark = marks[static_cast<size_t> (i)];
        // A new run opens at each change of mark, and its length grows one character at a time, so
        // the runs cover 0 to textLength in order with no gap.
        if (runs.empty() || runs.back().mark != mark)
            runs.push_back ({ i, 0, mark });
        ++runs.back().length;
    }
    return runs;
}
} // namespace wordsruns
