/*
 * Builds the delete-confirmation popup and its window: Cancel hides the window, and Delete asks
 * the library to remove the preset. Only an outcome other than failed or refused calls onDeleted
 * and then hides the window; otherwise the message changes and the popup stays open.
 */
#include "DeletePresetDialog.h"

namespace
{
/** From the message down to the buttons, which sit at y 60 of the popup. */
constexpr int buttonGap = 20;
} // namespace

DeletePresetPopup::DeletePresetPopup (PresetLibrary& presets, juce::String name,
                                      std::function<void()> deleted)
    : presetName (std::move (name))
    , onDeleted (std::move (deleted))
    , library (presets)
{
    PresetDialogWindow::addMessageAndButtons (*this, messageLabel, "Delete \"" + presetName + "\"?",
                                              cancelButton, deleteButton);
    cancelButton.onClick = [this] { PresetDialogWindow::hideWindowOf (*this); };
    deleteButton.onClick = [this] { deleteClicked(); };
    // The size is set after the children are added, so resized can lay out the message and
    // buttons.
    setSize (width, height);
}

void DeletePresetPopup::resized()
{
    PresetDialogWindow::layOutMessageAndButtons (*this, messageLabel, cancelButton, deleteButton,
                                                 buttonGap);
}

void DeletePresetPopup::deleteClicked()
{
    using Outcome = PresetLibrary::Outcome;
    const auto outcome = library.deletePreset (presetName);
    if (outcome == Outcome::failed || outcome == Outcome::refusedBadName)
    {
        // The preset is still there: say so and let the user cancel or try again.
        messageLabel.setText ("Could not delete the preset file", juce::dontSendNotification);
        return;
    }
    // Every other outcome counts as deleted, and the callback runs before the window is hidden.
    if (onDeleted)
        onDeleted();
    PresetDialogWindow::hideWindowOf (*this);
}

DeletePresetWindow::DeletePresetWindow (PresetLibrary& library, const juce::String& presetName,
                                        std::function<void()> onDeleted)
    : PresetDialogWindow ("Delete Preset", std::make_unique<DeletePresetPopup> (
                                               library, presetName, std::move (onDeleted)))
{
}

DeletePresetPopup& DeletePresetWindow::getPopup() const
{
    // Casts the window's content back to the popup type it was built with.
    return popupAs<DeletePresetPopup>();
}
