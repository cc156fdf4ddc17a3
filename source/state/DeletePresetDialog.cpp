/*
 * A confirm dialog for deleting one preset. The popup shows the preset's name with Cancel and
 * Delete buttons and asks the manager's library to delete the preset. On success it runs the
 * caller's callback and then hides its window. The window class wraps the popup as its content and
 * hands it back through getPopup.
 */
#include "DeletePresetDialog.h"

#include "PresetLibrary.h"
#include "PresetManager.h"

DeletePresetPopup::DeletePresetPopup (PresetManager& owner, juce::String name,
                                      std::function<void()> deleted)
    : presetName (std::move (name))
    , onDeleted (std::move (deleted))
    , manager (owner)
{
    messageLabel.setText ("Delete \"" + presetName + "\"?", juce::dontSendNotification);
    messageLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (messageLabel);
    // Cancel only hides the window; the library is never touched.
    cancelButton.onClick = [this] { PresetDialogWindow::hideWindowOf (*this); };
    addAndMakeVisible (cancelButton);
    deleteButton.onClick = [this] { deleteClicked(); };
    addAndMakeVisible (deleteButton);
    setSize (width, height);
}

void DeletePresetPopup::resized()
{
    const auto w = getWidth();
    messageLabel.setBounds (16, 16, w - 32, 24);
    cancelButton.setBounds (16, messageLabel.getBottom() + 20, 100, 25);
    // Delete sits flush right with a 16-pixel margin, on the same row as Cancel.
    deleteButton.setBounds (w - 116, cancelButton.getY(), 100, 25);
}

void DeletePresetPopup::deleteClicked()
{
    using Outcome = PresetLibrary::Outcome;
    const auto outcome = manager.getLibrary().deletePreset (presetName);
    // Every other outcome counts as deleted, so the callback runs and the dialog closes.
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
    // The cast holds because the constructor always installs a DeletePresetPopup as the content.
    return *static_cast<DeletePresetPopup*> (getContentComponent());
}
