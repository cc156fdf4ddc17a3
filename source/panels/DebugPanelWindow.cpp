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
    const auto isNew = window == nullptr;
    if (isNew)
    {
        window = std::make_unique<DebugPanelWindow> (processor, editorVowelSlider);
        window->panel.onVowelOrderChanged = std::move (onVowelOrderChanged);
    }
    window->setZoom (zoomPercent);
    auxiliaryWindows::showAboveEditor (
        *window, isNew ? window->boundsBelow (button) : window->getBounds(), button);
    window->panel.switchOptionsOff();
    return *window;
}

juce::Rectangle<int> DebugPanelWindow::boundsBelow (const juce::Component& button) const
{
    const auto area = button.getScreenBounds();
    return getBounds().withPosition (area.getX() + area.getWidth() / 2 - getWidth() / 2,
                                     area.getBottom() + gapBelowButton);
}

void DebugPanelWindow::setZoom (int percent)
{
    auxiliaryWindows::setZoom (*this, holder, percent);
}
