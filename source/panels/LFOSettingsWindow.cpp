/*
 * Wraps an `LFOSettings` panel in a document window that has only a close button, and hands its
 * setup and zoom to the `auxiliaryWindows` helpers together with `holder`. Closing only hides the
 * window, so the caller's `unique_ptr` keeps it and its panel for the next opening.
 */
#include "LFOSettingsWindow.h"

#include "AuxiliaryWindows.h"

LFOSettingsWindow::LFOSettingsWindow (Kivo_ChoirAudioProcessor& processor)
    : juce::DocumentWindow ("LFO Settings", juce::Colour (0xff555555),
                            juce::DocumentWindow::closeButton, false)
    , settings (processor)
{
    auxiliaryWindows::setUpFixedWindow (*this, holder);
}

// Hiding instead of deleting keeps the panel's state and the window's last place for the next
// click.
void LFOSettingsWindow::closeButtonPressed()
{
    setVisible (false);
}

LFOSettingsWindow& LFOSettingsWindow::open (std::unique_ptr<LFOSettingsWindow>& window,
                                            Kivo_ChoirAudioProcessor& processor,
                                            juce::Component& button, int zoomPercent)
{
    return auxiliaryWindows::openBelow (window, button, zoomPercent, processor);
}

// Keeps the current size and moves the top-left corner to the button's left screen edge,
// `gapBelowButton` below its bottom; a button with its bottom at screen y 120 puts the window's
// top at 124.
juce::Rectangle<int> LFOSettingsWindow::boundsBelow (const juce::Component& button) const
{
    const auto area = button.getScreenBounds();
    return getBounds().withPosition (area.getX(), area.getBottom() + gapBelowButton);
}

void LFOSettingsWindow::setZoom (int percent)
{
    auxiliaryWindows::setZoom (*this, holder, percent);
}
