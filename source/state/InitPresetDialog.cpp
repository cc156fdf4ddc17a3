/*
 * Asks before resetting the current preset to the initial sound, naming that preset in the
 * question, with Cancel and Initialize buttons inside a PresetDialogWindow.
 */
#include "InitPresetDialog.h"

#include "PresetLibrary.h"
#include "PresetManager.h"

InitPresetPopup::InitPresetPopup (PresetManager& manager)
{
    messageLabel.setText (questionFor (manager.getLibrary().getCurrentPresetName()),
                          juce::dontSendNotification);
    messageLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (messageLabel);
    cancelButton.onClick = [this] { PresetDialogWindow::hideWindowOf (*this); };
    addAndMakeVisible (cancelButton);
    initializeButton.onClick = [this, &manager]
    {
        // The reset runs before the window hides; it leaves the library's name empty, so the next
        // time this question is built it falls back to the init name.
        manager.getLibrary().initializePreset();
        PresetDialogWindow::hideWindowOf (*this);
    };
    addAndMakeVisible (initializeButton);
    setSize (width, height);
}

juce::String InitPresetPopup::questionFor (const juce::String& currentPresetName)
{
    // An empty name reads as the init preset: "" gives Initialize "<initPresetName>"?, while
    // "Bass" gives Initialize "Bass"?.
    const auto name = currentPresetName.isEmpty() ? juce::String (PresetLibrary::initPresetName)
                                                  : currentPresetName;
    return "Initialize \"" + name + "\"?";
}

void InitPresetPopup::resized()
{
    const auto w = getWidth();
    messageLabel.setBounds (16, 16, w - 32, 24);
    cancelButton.setBounds (16, messageLabel.getBottom() + 16, 100, 25);
    initializeButton.setBounds (w - 116, cancelButton.getY(), 100, 25);
}

InitPresetWindow::InitPresetWindow (PresetManager& manager)
    : PresetDialogWindow ("Init Preset", std::make_unique<InitPresetPopup> (manager))
{
}

InitPresetPopup& InitPresetWindow::getPopup() const
{
    // The cast holds because the constructor installs an InitPresetPopup as the content.
    return *static_cast<InitPresetPopup*> (getContentComponent());
}
