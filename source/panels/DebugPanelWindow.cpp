#include "DebugPanelWindow.h"

#include "AuxiliaryWindows.h"

DebugPanelWindow::DebugPanelWindow (Kivo_ChoirAudioProcessor& processor,
                                    juce::Slider& editorVowelSlider)
    : juce::DocumentWindow ("Edit Formants", juce::Colour (0xff808080),
                            juce::DocumentWindow::closeButton)
    , panel (processor, editorVowelSlider)
{
    auxiliaryWindows::setUpFixedWindow (*this, panel);
    centreWithSize (getWidth(), getHeight());
    setVisible (true);
}

void DebugPanelWindow::closeButtonPressed()
{
    setVisible (false);
}

DebugPanelWindow& DebugPanelWindow::open (std::unique_ptr<DebugPanelWindow>& window,
                                          Kivo_ChoirAudioProcessor& processor,
                                          juce::Slider& editorVowelSlider, juce::Component& button,
                                          std::function<void()> onVowelOrderChanged)
{
    if (window != nullptr)
    {
        window->setVisible (true);
    }
    else
    {
        window = std::make_unique<DebugPanelWindow> (processor, editorVowelSlider);
        window->panel.onVowelOrderChanged = std::move (onVowelOrderChanged);
        window->placeBelow (button);
    }
    auxiliaryWindows::bringAboveEditor (*window, button);
    window->panel.switchOptionsOff();
    return *window;
}

void DebugPanelWindow::placeBelow (const juce::Component& button)
{
    const auto area = button.getScreenBounds();
    setTopLeftPosition (area.getX() + area.getWidth() / 2 - getWidth() / 2,
                        area.getBottom() + gapBelowButton);
}
