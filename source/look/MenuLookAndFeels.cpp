/*
 * Draws popup menu items as single centred lines of text. Inactive items are faded, and a
 * highlight fills the background of an active item. TickMenuLookAndFeel draws the same items plus
 * a tick and widens each one by its height to make room. Separators are drawn by the stock look
 * and sized here.
 */
#include "MenuLookAndFeels.h"

juce::Colour MenuLookAndFeel::itemTextColour (bool isActive, bool isHighlighted) const
{
    // Only an item that is both active and highlighted uses the highlighted text colour. Any other
    // item uses the normal text colour, at half alpha when inactive.
    if (isActive && isHighlighted)
        return findColour (juce::PopupMenu::highlightedTextColourId);
    return findColour (juce::PopupMenu::textColourId).withMultipliedAlpha (isActive ? 1.0f : 0.5f);
}

void MenuLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                         bool isSeparator, bool isActive, bool isHighlighted,
                                         bool isTicked, bool hasSubMenu, const juce::String& text,
                                         const juce::String& shortcutText,
                                         const juce::Drawable* icon, const juce::Colour* textColour)
{
    if (isSeparator)
    {
        // Separators keep the stock drawing. The tick, sub-menu arrow, shortcut, icon and
        // textColour arguments are never drawn by this class.
        LookAndFeel_V4::drawPopupMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked,
                                           hasSubMenu, text, shortcutText, icon, textColour);
        return;
    }

    if (isActive && isHighlighted)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (area);
    }

    g.setColour (itemTextColour (isActive, isHighlighted));
    g.setFont (juce::Font (itemFontHeight));
    // The text is fitted to one line, so long item text is squeezed or shortened rather than
    // wrapped.
    g.drawFittedText (text, area, juce::Justification::centred, 1);
}

void MenuLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                                 int standardMenuItemHeight, int& idealWidth,
                                                 int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        // For example, a standard height of 30 gives a separator 3 pixels tall; without a standard
        // height it is 10.
        idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight / 10 : 10;
        return;
    }

    const auto font = getPopupMenuFont();
    // Without a standard height, a font 14 tall gives an item 18 tall (14 × 1.3 = 18.2, rounded).
    idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight
                                             : juce::roundToInt (font.getHeight() * 1.3f);
    // The text width is rounded up, and extraItemWidth of 16 leaves a margin around the centred
    // text.
    idealWidth = static_cast<int> (std::ceil (font.getStringWidthFloat (text))) + extraItemWidth;
}

juce::Rectangle<float> TickMenuLookAndFeel::tickArea (juce::Rectangle<int> itemArea)
{
    const auto x = static_cast<float> (itemArea.getX());
    const auto y = static_cast<float> (itemArea.getY());
    const auto w = static_cast<float> (itemArea.getWidth());
    const auto h = static_cast<float> (itemArea.getHeight());
    // For an item 200 wide and 24 tall, this gives a 12 by 12 square at (6, 6). Its width is
    // clamped to the shorter side and never goes below zero.
    return { x + h / 4.0f, y + h / 4.0f, juce::jmax (0.0f, juce::jmin (w, h) - h / 2.0f),
             juce::jmax (0.0f, h / 2.0f) };
}

void TickMenuLookAndFeel::drawPopupMenuItem (
    juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
    bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
    const juce::String& shortcutText, const juce::Drawable* icon, const juce::Colour* textColour)
{
    MenuLookAndFeel::drawPopupMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked,
                                        hasSubMenu, text, shortcutText, icon, textColour);
    if (isSeparator || ! isTicked)
        return;

    // The tick shape is scaled to fit the square, keeping its proportions, and uses the same
    // colour as the item's text.
    const auto tick = getTickShape (1.0f);
    g.setColour (itemTextColour (isActive, isHighlighted));
    g.fillPath (tick, tick.getTransformToScaleToFit (tickArea (area), true));
}

void TickMenuLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                                     int standardMenuItemHeight, int& idealWidth,
                                                     int& idealHeight)
{
    MenuLookAndFeel::getIdealPopupMenuItemSize (text, isSeparator, standardMenuItemHeight,
                                                idealWidth, idealHeight);
    // The extra width, equal to the item's height, holds the square at the left that tickArea
    // places within it.
    if (! isSeparator)
        idealWidth += idealHeight;
}
