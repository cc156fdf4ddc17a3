#pragma once

#include "PresetDialogWindow.h"

class PresetManager;

/** Offers import and export of a preset file; also where an import or export that went wrong
    is reported. */
class ImportExportPopup : public juce::Component
{
public:
    static constexpr int width = 260;
    static constexpr int height = 90;
    static constexpr const char* defaultMessage = "Import or export a preset";

    ImportExportPopup (PresetManager&, const juce::String& message);

    void resized() override;

    juce::Label messageLabel;
    juce::TextButton importButton { "Import" };
    juce::TextButton exportButton { "Export" };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImportExportPopup)
};

class ImportExportWindow : public PresetDialogWindow
{
public:
    ImportExportWindow (PresetManager&, const juce::String& message);
    ImportExportPopup& getPopup() const;
};
