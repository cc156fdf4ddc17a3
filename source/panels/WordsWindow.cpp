/*
 * Builds, places and zooms the Words window around its WordsPanel. The shared window chores (a
 * fixed size, opening below a button, zoom) are handed to the auxiliaryWindows helpers, which work
 * through the zoom holder.
 */
#include "WordsWindow.h"

#include "AuxiliaryWindows.h"

WordsWindow::WordsWindow (Kivo_ChoirAudioProcessor& processor)
    : juce::DocumentWindow ("Words", juce::Colour (0xff555555), juce::DocumentWindow::closeButton,
                            false)
    , panel (processor)
{
    auxiliaryWindows::setUpFixedWindow (*this, holder);
}

void WordsWindow::closeButtonPressed()
{
    // Words typed just before closing are kept, not lost with the pending parse.
    panel.commitText();
    setVisible (false);
}

WordsWindow& WordsWindow::open (std::unique_ptr<WordsWindow>& window,
                                Kivo_ChoirAudioProcessor& processor, juce::Component& button,
                                int zoomPercent)
{
    return auxiliaryWindows::openBelow (window, button, zoomPercent, processor);
}

juce::Rectangle<int> WordsWindow::boundsBelow (const juce::Component& button) const
{
    const auto area = button.getScreenBounds();
    // Keeps the window's current size and moves its top-left corner to the button's left edge,
    // gapBelowButton pixels under the button's bottom. A button ending at screen y 300 puts the
    // window's top at 304.
    return getBounds().withPosition (area.getX(), area.getBottom() + gapBelowButton);
}

void WordsWindow::setZoom (int percent)
{
    auxiliaryWindows::setZoom (*this, holder, percent);
}
