#pragma once

#include "PresetDialogWindow.h"
#include "state/PresetLibrary.h"

#include <functional>

/** Asks before deleting a preset. A delete the file system refuses is said in the dialog,
    which then stays open. */
class DeletePresetPopup : public juce::Component
{
public:
    static constexpr int width = 260;
    static constexpr int height = 90;

    DeletePresetPopup (PresetLibrary&, juce::String presetName, std::function<void()> onDeleted);

    void resized() override;

    /** The Delete button. */
    void deleteClicked();

    const juce::String presetName;
    const std::function<void()> onDeleted;

    juce::Label messageLabel;
    juce::TextButton cancelButton { "Cancel" };
    juce::TextButton deleteButton { "Delete" };

private:
    PresetLibrary& library;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeletePresetPopup)
};

class DeletePresetWindow : public PresetDialogWindow
{
public:
    DeletePresetWindow (PresetLibrary&, const juce::String& presetName,
                        std::function<void()> onDeleted);
    DeletePresetPopup& getPopup() const;
};
