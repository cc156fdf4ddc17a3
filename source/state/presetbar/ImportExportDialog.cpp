#include "ImportExportDialog.h"

namespace
{
/** From the message down to the buttons, which sit at y 56 of the popup. */
constexpr int buttonGap = 16;
} // namespace

ImportExportPopup::ImportExportPopup (const juce::String& message)
{
    PresetDialogWindow::addMessageAndButtons (*this, messageLabel, message, importButton,
                                              exportButton);
    // Each button hides the dialog first: the file chooser takes its place.
    importButton.onClick = [this]
    {
        PresetDialogWindow::hideWindowOf (*this);
        if (onImport)
            onImport();
    };
    exportButton.onClick = [this]
    {
        PresetDialogWindow::hideWindowOf (*this);
        if (onExport)
            onExport();
    };
    setSize (width, height);
}

void ImportExportPopup::resized()
{
    PresetDialogWindow::layOutMessageAndButtons (*this, messageLabel, importButton, exportButton,
                                                 buttonGap);
}

ImportExportWindow::ImportExportWindow (const juce::String& message)
    : PresetDialogWindow ("Import / Export", std::make_unique<ImportExportPopup> (message))
{
}

ImportExportPopup& ImportExportWindow::getPopup() const
{
    return popupAs<ImportExportPopup>();
}
