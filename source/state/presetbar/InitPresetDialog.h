#pragma once

#include "PresetDialogWindow.h"
#include "state/PresetLibrary.h"

/** Asks before replacing the sound with the initial one. */
class InitPresetPopup : public juce::Component
{
public:
    static constexpr int width = 260;
    static constexpr int height = 125;

    explicit InitPresetPopup (PresetLibrary&);

    void resized() override;

    /** The question for a current preset name; the initial preset's name stands in for none. */
    static juce::String questionFor (const juce::String& currentPresetName);

    juce::Label messageLabel;
    juce::TextButton cancelButton { "Cancel" };
    juce::TextButton initializeButton { "Initialize" };
    juce::TextButton restoreFactoryButton { "Restore Factory Presets..." };

    /** Asked for by the restore button (the bar opens its confirmation). */
    std::function<void()> onRestoreFactory;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InitPresetPopup)
};

class InitPresetWindow : public PresetDialogWindow
{
public:
    explicit InitPresetWindow (PresetLibrary&);
    InitPresetPopup& getPopup() const;
};
