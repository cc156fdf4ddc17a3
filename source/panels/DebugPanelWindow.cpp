/*
 * Wraps a formant editor panel in a fixed-size, zoomable window whose close button only hides it.
 * `open` creates the window through auxiliaryWindows::openBelow or reuses the existing one,
 * installs the vowel-order callback only when the window was just created, and switches the
 * panel's options off on every opening.
 */
#include "DebugPanelWindow.h"

#include "AuxiliaryWindows.h"

DebugPanelWindow::DebugPanelWindow (Kivo_ChoirAudioProcessor& processor,
                                    juce::Slider& editorVowelSlider)
    : juce::DocumentWindow ("Edit Formants", juce::Colour (0xff808080),
                            juce::DocumentWindow::closeButton, false)
    , panel (processor, editorVowelSlider)
{
    auxiliaryWindows::setUpFixedWindow (*this, holder);
}

void DebugPanelWindow::closeButtonPressed()
{
    setVisible (false);
}

DebugPanelWindow& DebugPanelWindow::open (std::unique_ptr<DebugPanelWindow>& window,
                                          Kivo_ChoirAudioProcessor& processor,
                                          juce::Slider& editorVowelSlider, juce::Component& button,
                                          std::function<void()> onVowelOrderChanged,
                                          int zoomPercent)
{
    // Read before openBelow, which may fill the pointer; a callback passed on a later call is
    // dropped, so the first one stays.
    const auto isNew = window == nullptr;
    auto& shown =
        auxiliaryWindows::openBelow (window, button, zoomPercent, processor, editorVowelSlider);
    if (isNew)
        shown.panel.onVowelOrderChanged = std::move (onVowelOrderChanged);
    shown.panel.switchOptionsOff();
    return shown;
}

juce::Rectangle<int> DebugPanelWindow::boundsBelow (const juce::Component& button) const
{
    const auto area = button.getScreenBounds();
    // Centres horizontally on the button: a button at x 100, 80 wide, with a 400-wide window gives
    // 140 - 200 = -60; y is the button's bottom plus 40.
    return getBounds().withPosition (area.getX() + area.getWidth() / 2 - getWidth() / 2,
                                     area.getBottom() + gapBelowButton);
}

void DebugPanelWindow::setZoom (int percent)
{
    auxiliaryWindows::setZoom (*this, holder, percent);
}
