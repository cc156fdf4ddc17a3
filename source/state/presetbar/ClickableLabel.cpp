/*
 * Narrows a label's mouse area to its drawn text and turns a plain mouse-up on that text into
 * onClick.
 */
#include "ClickableLabel.h"

bool ClickableLabel::isOnText (int x)
{
    // The width of the text in the font it is drawn with.
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (getLookAndFeel().getLabelFont (*this), getText(), 0.0f, 0.0f);
    const auto textWidth = glyphs.getBoundingBox (0, -1, true).getWidth();
    const auto left = getBorderSize().getLeft();
    return x >= left && static_cast<float> (x) <= static_cast<float> (left) + textWidth;
}

bool ClickableLabel::hitTest (int x, int y)
{
    return juce::Label::hitTest (x, y) && isOnText (x);
}

void ClickableLabel::mouseUp (const juce::MouseEvent& e)
{
    juce::Label::mouseUp (e);

    const auto popupClick = e.mods.isPopupMenu() || e.mods.isCtrlDown();
    // The release point is checked too, since mouseUp reaches the label even when the pointer left
    // it during the press.
    if (onClick && isEnabled() && getLocalBounds().contains (e.getPosition()) &&
        isOnText (e.getPosition().x) && ! e.mouseWasDraggedSinceMouseDown() && ! popupClick)
        onClick();
}
