/*
 * Builds the dialog that asks before restoring the factory presets, and the window that holds it.
 * The popup counts the factory presets and how many of their files the library already holds, and
 * shows the question built from those counts. Cancel hides the window. Restore runs the library's
 * restore: on success it hides the window; on failure it shows the failure text in place of the
 * question and disables Restore, so the popup cannot run the restore again.
 */
#include "RestoreFactoryDialog.h"

namespace
{
constexpr int messageLines = 2;
constexpr int buttonGap = 12;
} // namespace

RestoreFactoryPopup::RestoreFactoryPopup (PresetLibrary& library,
                                          const std::vector<state::FactoryPreset>& presets)
{
    PresetDialogWindow::addMessageAndButtons (
        *this, messageLabel,
        questionFor (static_cast<int> (presets.size()), library.countFactoryPresetFiles (presets)),
        cancelButton, restoreButton);
    cancelButton.onClick = [this] { PresetDialogWindow::hideWindowOf (*this); };
    // The lambda keeps references to the library and the preset list, so both must outlive the
    // popup.
    restoreButton.onClick = [this, &library, &presets]
    {
        if (library.restoreFactoryPresets (presets) == PresetLibrary::Outcome::done)
        {
            PresetDialogWindow::hideWindowOf (*this);
            return;
        }
        messageLabel.setText (failedMessage, juce::dontSendNotification);
        restoreButton.setEnabled (false);
    };
    setSize (width, height);
}

// For example, 12 presets with 1 file replaced gives "Restore the 12 factory presets?\nThis
// replaces 1 existing file."; 0 or 2 replaced files use the plural form.
juce::String RestoreFactoryPopup::questionFor (int numPresets, int numReplaced)
{
    const auto files = numReplaced == 1 ? juce::String ("1 existing file")
                                        : juce::String (numReplaced) + " existing files";
    return "Restore the " + juce::String (numPresets) + " factory presets?\nThis replaces " +
           files + ".";
}

void RestoreFactoryPopup::resized()
{
    using Window = PresetDialogWindow;
    // Two message lines tall, so the two-line question and the two-line failure text both fit.
    messageLabel.setBounds (Window::margin, Window::margin, getWidth() - 2 * Window::margin,
                            messageLines * Window::messageHeight);
    Window::layOutButtonRow (*this, messageLabel.getBottom() + buttonGap, cancelButton,
                             restoreButton);
}

RestoreFactoryWindow::RestoreFactoryWindow (PresetLibrary& library,
                                            const std::vector<state::FactoryPreset>& presets)
    : PresetDialogWindow ("Restore Factory Presets",
                          std::make_unique<RestoreFactoryPopup> (library, presets))
{
}

RestoreFactoryPopup& RestoreFactoryWindow::getPopup() const
{
    return popupAs<RestoreFactoryPopup>();
}
