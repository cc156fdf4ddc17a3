#include "LFOSettingsWindow.h"

#include "AuxiliaryWindows.h"

LFOSettingsWindow::LFOSettingsWindow (Kivo_ChoirAudioProcessor& processor)
    : juce::DocumentWindow ("LFO Settings", juce::Colour (0xff555555),
                            juce::DocumentWindow::closeButton)
    , settings (processor)
{
    auxiliaryWindows::setUpFixedWindow (*this, settings);
    setVisible (true);
}

void LFOSettingsWindow::closeButtonPressed()
{
    setVisible (false);
}

LFOSettingsWindow& LFOSettingsWindow::open (std::unique_ptr<LFOSettingsWindow>& window,
                                            Kivo_ChoirAudioProcessor& processor,
                                            juce::Component& button)
{
    if (window != nullptr)
    {
        window->setVisible (true);
    }
    else
    {
        window = std::make_unique<LFOSettingsWindow> (processor);
        window->placeBelow (button);
    }
    auxiliaryWindows::bringAboveEditor (*window, button);
    return *window;
}

void LFOSettingsWindow::placeBelow (const juce::Component& button)
{
    const auto area = button.getScreenBounds();
    setTopLeftPosition (area.getX(), area.getBottom() + gapBelowButton);
}
