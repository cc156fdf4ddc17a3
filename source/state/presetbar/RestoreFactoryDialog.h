#pragma once

#include "PresetDialogWindow.h"
#include "state/PresetLibrary.h"

/** Asks before writing every factory preset back as shipped, saying how many existing files
    that replaces; says so when not every file could be written. */
class RestoreFactoryPopup : public juce::Component
{
public:
    static constexpr int width = 320;
    static constexpr int height = 110;
    static constexpr const char* failedMessage =
        "Not every factory preset could be written.\nThe others are back.";

    RestoreFactoryPopup (PresetLibrary&, const std::vector<state::FactoryPreset>& presets);

    void resized() override;

    /** The question: how many presets come back and how many existing files they replace. */
    static juce::String questionFor (int numPresets, int numReplaced);

    juce::Label messageLabel;
    juce::TextButton cancelButton { "Cancel" };
    juce::TextButton restoreButton { "Restore" };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RestoreFactoryPopup)
};

class RestoreFactoryWindow : public PresetDialogWindow
{
public:
    RestoreFactoryWindow (PresetLibrary&, const std::vector<state::FactoryPreset>& presets);
    RestoreFactoryPopup& getPopup() const;
};
