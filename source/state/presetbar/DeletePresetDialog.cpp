#include "DeletePresetDialog.h"

#include "state/PresetLibrary.h"
#include "PresetManager.h"

DeletePresetPopup::DeletePresetPopup (PresetManager& owner, juce::String name,
                                      std::function<void()> deleted)
    : presetName (std::move (name))
    , onDeleted (std::move (deleted))
    , manager (owner)
{
    PresetDialogWindow::addMessageAndButtons (*this, messageLabel, "Delete \"" + presetName + "\"?",
                                              cancelButton, deleteButton);
    cancelButton.onClick = [this] { PresetDialogWindow::hideWindowOf (*this); };
    deleteButton.onClick = [this] { deleteClicked(); };
    setSize (width, height);
}

void DeletePresetPopup::resized()
{
    PresetDialogWindow::layOutMessageAndButtons (*this, messageLabel, cancelButton, deleteButton,
                                                 20);
}

void DeletePresetPopup::deleteClicked()
{
    using Outcome = PresetLibrary::Outcome;
    const auto outcome = manager.getLibrary().deletePreset (presetName);
    if (outcome == Outcome::failed || outcome == Outcome::refusedBadName)
    {
        // The preset is still there: say so and let the user cancel or try again.
        messageLabel.setText ("Could not delete the preset file", juce::dontSendNotification);
        return;
    }
    if (onDeleted)
        onDeleted();
    PresetDialogWindow::hideWindowOf (*this);
}

DeletePresetWindow::DeletePresetWindow (PresetManager& manager, const juce::String& presetName,
                                        std::function<void()> onDeleted)
    : PresetDialogWindow ("Delete Preset", std::make_unique<DeletePresetPopup> (
                                               manager, presetName, std::move (onDeleted)))
{
}

DeletePresetPopup& DeletePresetWindow::getPopup() const
{
    return popupAs<DeletePresetPopup>();
}
