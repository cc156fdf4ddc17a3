/*
 * Wraps one preset popup in a fixed-size window that owns it and only hides when closed.
 */
#include "PresetDialogWindow.h"

PresetDialogWindow::PresetDialogWindow (const juce::String& title,
                                        std::unique_ptr<juce::Component> popup)
    : DocumentWindow (title, juce::Colours::grey, closeButton, true)
{
    setUsingNativeTitleBar (true);
    // The true makes the window resize to fit the popup's own size.
    setContentOwned (popup.release(), true);
    setResizable (false, false);
}

void PresetDialogWindow::closeButtonPressed()
{
    setVisible (false);
}

void PresetDialogWindow::hideWindowOf (juce::Component& popup)
{
    if (auto* window = popup.findParentComponentOfClass<PresetDialogWindow>())
        window->setVisible (false);
}
