/*
 * Builds the dialog that offers import or export: a centred message over two buttons, inside a
 * PresetDialogWindow that owns it. Each button passes its action to the PresetManager, whose
 * reference the lambdas keep, so the manager must outlive the popup.
 */
#include "ImportExportDialog.h"

#include "PresetManager.h"

ImportExportPopup::ImportExportPopup (PresetManager& manager, const juce::String& message)
{
    messageLabel.setText (message, juce::dontSendNotification);
    messageLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (messageLabel);
    // Each button hides the dialog first: the file chooser takes its place.
    importButton.onClick = [this, &manager]
    {
        PresetDialogWindow::hideWindowOf (*this);
        manager.importPreset();
    };
    addAndMakeVisible (importButton);
    exportButton.onClick = [this, &manager]
    {
        PresetDialogWindow::hideWindowOf (*this);
        manager.exportPreset();
    };
    addAndMakeVisible (exportButton);
    setSize (width, height);
}

void ImportExportPopup::resized()
{
    const auto w = getWidth();
    messageLabel.setBounds (16, 16, w - 32, 24);
    importButton.setBounds (16, messageLabel.getBottom() + 16, 100, 25);
    // Export sits 16 px from the right edge: w - 116 leaves its 100 px width plus the same 16 px
    // margin the label and import button keep on the left.
    exportButton.setBounds (w - 116, importButton.getY(), 100, 25);
}

ImportExportWindow::ImportExportWindow (PresetManager& manager, const juce::String& message)
    : PresetDialogWindow ("Import / Export", std::make_unique<ImportExportPopup> (manager, message))
{
}

ImportExportPopup& ImportExportWindow::getPopup() const
{
    return *static_cast<ImportExportPopup*> (getContentComponent());
}
