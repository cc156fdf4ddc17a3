#pragma once

#include "engine/Syllables.h"

#include <vector>

/** How the words window marks the line: the text cut into runs, each sung, not sung, beyond the
    line's last syllable, or the syllable being sung. Free of the GUI so that it can be tested on
    its own. */
namespace wordsruns
{
enum class Mark
{
    sung,
    /** Digits, symbols, other scripts: skipped by the singer. */
    unsung,
    /** Past the line's last syllable when the text holds more than the line (not sung either). */
    beyondLine,
    /** The syllable the choir sings now. */
    current
};

struct Run
{
    int start = 0;
    int length = 0;
    Mark mark = Mark::sung;

    bool operator== (const Run& other) const noexcept
    {
        return start == other.start && length == other.length && mark == other.mark;
    }
};

/** Cuts a text of textLength characters into runs that cover it in order without a gap; the
    parse's ranges are clamped to the text (a parse of an older text may reach past it), the
    current syllable (an index of the parsed line, or -1) wins over any other mark. */
std::vector<Run> makeRuns (int textLength, const words::ParseResult& parsed, int currentSyllable);
} // namespace wordsruns
