#include "InitPresetDialog.h"

#include "state/PresetLibrary.h"
#include "PresetManager.h"

InitPresetPopup::InitPresetPopup (PresetManager& manager)
{
    PresetDialogWindow::addMessageAndButtons (
        *this, messageLabel, questionFor (manager.getLibrary().getCurrentPresetName()),
        cancelButton, initializeButton);
    cancelButton.onClick = [this] { PresetDialogWindow::hideWindowOf (*this); };
    initializeButton.onClick = [this, &manager]
    {
        manager.getLibrary().initializePreset();
        PresetDialogWindow::hideWindowOf (*this);
    };
    setSize (width, height);
}

juce::String InitPresetPopup::questionFor (const juce::String& currentPresetName)
{
    const auto name = currentPresetName.isEmpty() ? juce::String (PresetLibrary::initPresetName)
                                                  : currentPresetName;
    return "Initialize \"" + name + "\"?";
}

void InitPresetPopup::resized()
{
    PresetDialogWindow::layOutMessageAndButtons (*this, messageLabel, cancelButton,
                                                 initializeButton, 16);
}

InitPresetWindow::InitPresetWindow (PresetManager& manager)
    : PresetDialogWindow ("Init Preset", std::make_unique<InitPresetPopup> (manager))
{
}

InitPresetPopup& InitPresetWindow::getPopup() const
{
    return popupAs<InitPresetPopup>();
}
