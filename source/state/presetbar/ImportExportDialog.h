#pragma once

#include "PresetDialogWindow.h"

#include <functional>

/** Offers import and export of a preset file; also where an import or export that went wrong
    is reported. Each button hides the dialog and then asks the bar to open its file chooser. */
class ImportExportPopup : public juce::Component
{
public:
    static constexpr int width = 260;
    static constexpr int height = 90;
    static constexpr const char* defaultMessage = "Import or export a preset";

    explicit ImportExportPopup (const juce::String& message);

    void resized() override;

    std::function<void()> onImport;
    std::function<void()> onExport;

    juce::Label messageLabel;
    juce::TextButton importButton { "Import" };
    juce::TextButton exportButton { "Export" };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImportExportPopup)
};

class ImportExportWindow : public PresetDialogWindow
{
public:
    explicit ImportExportWindow (const juce::String& message);
    ImportExportPopup& getPopup() const;
};
