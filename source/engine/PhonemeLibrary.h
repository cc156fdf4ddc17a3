#pragma once

#include "Syllables.h"

#include <mutex>
#include <string_view>
#include <vector>

namespace words
{
/** The phoneme library for the length of one parse. It keeps global state, so a reader holds the
    library's lock from construction to destruction and sets the language once. Without the
    library in the build, or when it does not load, it reads nothing. */
class PhonemeReader
{
public:
    /** Reads in languageCodes[language] (clamped); with wanted false it reads nothing. */
    PhonemeReader (int language, bool wanted);

    /** The syllables the library hears in one word's letters; none where its reading is not to be
        trusted (a run too long for a word, a Roman numeral, or letters read as a number or an
        abbreviation), which the spelled rules then read instead. */
    std::vector<Syllable> syllables (std::u32string_view letters) const;

private:
    std::unique_lock<std::mutex> guard;
    bool ready = false;
};
} // namespace words
