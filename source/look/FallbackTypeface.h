#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** A typeface over an embedded font that draws what the font lacks from the installed fonts.

    Every character the embedded font has is laid out and drawn by that font exactly as it would
    be on its own. Any other character comes from the first installed font, in fontconfig's order
    for "sans-serif" (bold faces first for a bold typeface), whose outlines have it, at the same
    size and on the same baseline; the font is looked up once per character and the glyph kept.
    A character no installed font has is drawn as a hollow box, so that a name in a script the
    embedded font lacks never draws as nothing. Invisible format characters (joiners, variation
    selectors) stay invisible. Like all drawing, it is used on the message thread. */
class FallbackTypeface : public juce::Typeface
{
public:
    /** A typeface over the font file in `data` (copied); null when the bytes are no font.
        Where no installed fonts can be asked (outside Linux), the embedded font on its own. */
    static juce::Typeface::Ptr create (const void* data, size_t size, bool bold);

    /** Where a character's glyph comes from. */
    enum class Source
    {
        embedded,
        installed,
        box,
        invisible
    };
    Source sourceOf (juce::juce_wchar);

    /** True when some installed font has an outline for the character. */
    static bool installedFontHas (juce::juce_wchar, bool bold);

    /** The box drawn for a character that no font has, in units of the font height. */
    static constexpr float boxWidth = 0.5f;
    static constexpr float boxHeight = 0.7f;
    static constexpr float boxStroke = 0.06f;
    static constexpr float boxSideBearing = 0.08f;

    float getAscent() const override;
    float getDescent() const override;
    float getHeightToPointsFactor() const override;
    float getStringWidth (const juce::String&) override;
    void getGlyphPositions (const juce::String&, juce::Array<int>& glyphs,
                            juce::Array<float>& xOffsets) override;
    bool getOutlineForGlyph (int glyphNumber, juce::Path&) override;
    juce::EdgeTable* getEdgeTableForGlyph (int glyphNumber, const juce::AffineTransform&,
                                           float fontHeight) override;

private:
    FallbackTypeface (juce::Typeface::Ptr embedded, std::vector<juce::juce_wchar> characters,
                      float emHeight, bool bold);

    /** The embedded font draws what it has, and control characters as it always did. */
    bool drawnByEmbedded (juce::juce_wchar) const;
    juce::Typeface& faceFor (juce::juce_wchar);
    bool allDrawnByEmbedded (const juce::String&) const;

    /** Calls `use (run, face)` for each longest run of characters drawn by one face. */
    template <typename Use>
    void forEachRun (const juce::String&, Use&& use);

    juce::Typeface::Ptr embedded;
    /** The characters the embedded font maps, sorted. */
    std::vector<juce::juce_wchar> embeddedCharacters;
    /** The glyphs from installed fonts and the boxes, loaded as they are first needed. */
    juce::Typeface::Ptr installed;
    const bool bold;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FallbackTypeface)
};
