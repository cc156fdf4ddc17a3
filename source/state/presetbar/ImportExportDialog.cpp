#include "ImportExportDialog.h"

#include "PresetManager.h"

ImportExportPopup::ImportExportPopup (PresetManager& manager, const juce::String& message)
{
    PresetDialogWindow::addMessageAndButtons (*this, messageLabel, message, importButton,
                                              exportButton);
    // Each button hides the dialog first: the file chooser takes its place.
    importButton.onClick = [this, &manager]
    {
        PresetDialogWindow::hideWindowOf (*this);
        manager.importPreset();
    };
    exportButton.onClick = [this, &manager]
    {
        PresetDialogWindow::hideWindowOf (*this);
        manager.exportPreset();
    };
    setSize (width, height);
}

void ImportExportPopup::resized()
{
    PresetDialogWindow::layOutMessageAndButtons (*this, messageLabel, importButton, exportButton,
                                                 16);
}

ImportExportWindow::ImportExportWindow (PresetManager& manager, const juce::String& message)
    : PresetDialogWindow ("Import / Export", std::make_unique<ImportExportPopup> (manager, message))
{
}

ImportExportPopup& ImportExportWindow::getPopup() const
{
    return popupAs<ImportExportPopup>();
}
