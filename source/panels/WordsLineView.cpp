/*
 * Turns the text into an attributed string cut into runs, each coloured by its mark, and lets
 * `TextLayout` wrap it to the view's width. It then finds the unsung and current runs again among
 * the wrapped glyph runs by their colour, keeping their areas for strikes and the current
 * syllable's highlight. `layOut` runs on every new text, syllable or size, and sets the scroll.
 * `paint` draws the fill, the highlight, the text shifted by padding and scroll, and the strikes.
 */
#include "WordsLineView.h"

namespace
{
constexpr float fontHeight = 15.0f;
constexpr float padding = 6.0f;
constexpr float cornerSize = 4.0f;
constexpr float markPadding = 2.0f;
constexpr float strikeThickness = 1.2f;

// Sung text has the plain text colour. The other marks' colours must differ from it and from each
// other, because `markOfColour` maps them back.
juce::Colour colourOf (wordsruns::Mark mark)
{
    using wordsruns::Mark;
    switch (mark)
    {
        case Mark::unsung:
            return juce::Colour (WordsLineView::unsungColour);
        case Mark::beyondLine:
            return juce::Colour (WordsLineView::beyondLineColour);
        case Mark::current:
            return juce::Colour (WordsLineView::currentTextColour);
        case Mark::sung:
            break;
    }
    return juce::Colour (WordsLineView::textColour);
}

/** The mark of a run drawn in a colour, found again in the layout by that colour. */
wordsruns::Mark markOfColour (juce::Colour colour)
{
    using wordsruns::Mark;
    // Any colour other than these three counts as sung.
    for (const auto mark : { Mark::unsung, Mark::beyondLine, Mark::current })
        if (colour == colourOf (mark))
            return mark;
    return Mark::sung;
}
} // namespace

void WordsLineView::setLine (const juce::String& newText, const words::ParseResult& newParse)
{
    // Cutting the text also resets the syllable and the scroll, because indices into the old line
    // mean nothing in the new one.
    text = newText.substring (0, maxShownCharacters);
    parsed = newParse;
    currentSyllable = -1;
    scroll = 0.0f;
    layOut();
}

void WordsLineView::setCurrentSyllable (int index)
{
    // An unchanged index skips the relayout, so a frequent refresh with the same syllable costs
    // nothing.
    if (index == currentSyllable)
        return;
    currentSyllable = index;
    layOut();
}

void WordsLineView::resized()
{
    layOut();
}

void WordsLineView::layOut()
{
    runs = wordsruns::makeRuns (text.length(), parsed, currentSyllable);

    // Each mark has its own colour, which finds its glyphs again once the layout has cut the
    // text into lines.
    juce::AttributedString styled;
    styled.setWordWrap (juce::AttributedString::byWord);
    styled.setJustification (juce::Justification::topLeft);
    const juce::Font font (fontHeight);
    for (const auto& run : runs)
        styled.append (text.substring (run.start, run.start + run.length), font,
                       colourOf (run.mark));
    // The width is at least 1, so a view with zero or tiny width still gets a layout.
    layout.createLayout (styled, std::max (1.0f, static_cast<float> (getWidth()) - 2 * padding));

    marked.clear();
    markArea = {};
    for (const auto& line : layout)
        for (const auto* glyphRun : line.runs)
        {
            const auto mark = markOfColour (glyphRun->colour);
            // Only unsung runs, which get struck, and current runs, which get highlighted, need
            // areas; sung and beyond-line runs are skipped.
            if (mark != wordsruns::Mark::unsung && mark != wordsruns::Mark::current)
                continue;
            const auto xs = glyphRun->getRunBoundsX();
            // The area is in layout coordinates: its top is the baseline minus the ascent, and its
            // height covers ascent plus descent.
            const juce::Rectangle<float> area { line.lineOrigin.x + xs.getStart(),
                                                line.lineOrigin.y - line.ascent, xs.getLength(),
                                                line.ascent + line.descent };
            marked.emplace_back (area, mark);
            if (mark == wordsruns::Mark::current)
                markArea = markArea.isEmpty() ? area : markArea.getUnion (area);
        }

    // Scroll as little as keeps the sung syllable in sight, back to the top when there is none.
    const auto visible = static_cast<float> (getHeight()) - 2 * padding;
    // With a view 76 high, 64 is visible; a mark with its bottom at 90 and scroll 0 sets scroll to
    // 26. A later mark at y 10 is above 26, so scroll drops back to 10.
    if (markArea.isEmpty())
        scroll = 0.0f;
    else if (markArea.getBottom() - scroll > visible)
        scroll = markArea.getBottom() - visible;
    else if (markArea.getY() < scroll)
        scroll = markArea.getY();
    if (! markArea.isEmpty())
        markArea = markArea.translated (padding, padding - scroll).expanded (markPadding, 1.0f);
    repaint();
}

void WordsLineView::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (juce::Colour (fillColour));
    g.fillRoundedRectangle (bounds, cornerSize);

    // The clip is inset by 3 pixels, so scrolled text and its highlight stay inside the rounded
    // fill.
    g.reduceClipRegion (getLocalBounds().reduced (static_cast<int> (padding) / 2));
    if (! markArea.isEmpty())
    {
        g.setColour (juce::Colour (currentColour));
        g.fillRoundedRectangle (markArea, cornerSize);
    }
    const auto origin = juce::Point<float> (padding, padding - scroll);
    layout.draw (g, { origin.x, origin.y, layout.getWidth(), layout.getHeight() });
    // What is not sung is struck through as well as red.
    g.setColour (juce::Colour (unsungColour));
    for (const auto& [area, mark] : marked)
        if (mark == wordsruns::Mark::unsung)
        {
            // Stored areas are in layout coordinates, so they get the same origin as the drawn
            // text. The strike sits 1 pixel below the run's centre.
            const auto shown = area.translated (origin.x, origin.y);
            g.drawLine (shown.getX(), shown.getCentreY() + 1.0f, shown.getRight(),
                        shown.getCentreY() + 1.0f, strikeThickness);
        }
}
