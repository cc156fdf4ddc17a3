#pragma once

#include "engine/SungVowel.h"
#include "engine/Syllables.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>

namespace state
{
/** The sung words of one instance: the text and its language, guarded (hosts may restore state
    on a thread of their own while the editor types), and the switch and settings the renderer
    reads. Setting the text parses it and hands the line to the renderer; never on the audio
    thread. */
class SungWords
{
public:
    static constexpr float defaultConsonantLevel = 0.5f;

    explicit SungWords (words::WordsInput& renderer) noexcept
        : input (renderer)
    {
    }

    /** Parses the text in a language (an index of words::languageCodes, clamped) and hands the
        line to the renderer, which sings it from its first syllable. */
    words::ParseResult setText (const juce::String& newText, int newLanguage);

    /** Hands a line made elsewhere (a MIDI file's lyrics) to the renderer; the text stays. */
    void setLine (const words::Line& line);

    juce::String getText() const;
    int getLanguage() const;

    /** What the last setText made of the text: its syllables (where each lies in the text) and
        what is not sung, for the words window to show without parsing again. */
    words::ParseResult getParsed() const;
    /** Counts the texts set: a window that saw one number need not ask again until it moves. */
    std::uint32_t getRevision() const noexcept { return revision.load(); }

    /** The text, the language and the three settings back to their defaults (the words off). */
    void resetToDefaults();

    words::WordsInput& input;

private:
    juce::CriticalSection guard;
    juce::String text;
    int language = words::defaultLanguage;
    words::ParseResult parsed;
    std::atomic<std::uint32_t> revision { 0 };
};
} // namespace state
