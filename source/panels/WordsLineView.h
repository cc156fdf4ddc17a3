#pragma once

#include "WordsRuns.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The line as the choir sings it: the text wrapped in the panel's font, the syllable sung now on
    an orange mark, what is not sung in red and struck through, and what lies past the line's last
    syllable greyed. A line longer than the view scrolls so that the sung syllable stays in
    sight. */
class WordsLineView : public juce::Component
{
public:
    /** Longer texts show their beginning only: the line sings 512 syllables at most. */
    static constexpr int maxShownCharacters = 4000;

    static constexpr juce::uint32 textColour = 0xffffffff;
    static constexpr juce::uint32 currentColour = 0xffb67500;
    /** White but for its last bit, so that the layout's runs of the sung syllable can be told
        from the rest by their colour. */
    static constexpr juce::uint32 currentTextColour = 0xfffffffe;
    static constexpr juce::uint32 unsungColour = 0xffff6a5a;
    static constexpr juce::uint32 beyondLineColour = 0xff9a9a9a;
    static constexpr juce::uint32 fillColour = 0xff3a3a3a;

    /** A new text and what the parse made of it; the mark of the syllable sung goes. */
    void setLine (const juce::String& text, const words::ParseResult& parsed);
    /** The syllable sung now (an index of the parsed line), or -1. Repaints only on a change. */
    void setCurrentSyllable (int index);

    int getCurrentSyllable() const noexcept { return currentSyllable; }
    const std::vector<wordsruns::Run>& getRuns() const noexcept { return runs; }
    /** The area of the sung syllable's mark in the view, empty when none shows. */
    juce::Rectangle<float> currentMarkArea() const { return markArea; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void layOut();

    juce::String text;
    words::ParseResult parsed;
    int currentSyllable = -1;
    std::vector<wordsruns::Run> runs;
    juce::TextLayout layout;
    std::vector<std::pair<juce::Rectangle<float>, wordsruns::Mark>> marked;
    juce::Rectangle<float> markArea;
    float scroll = 0.0f;
};
