#pragma once

#include "OneShotTimer.h"
#include "PresetDialogWindow.h"
#include "state/PresetLibrary.h"

#include <functional>

/** The name entry of the Save dialog, which also renames presets. Refusals and failures show in
    its label for a while and leave the dialog open with the name, so the user can change it. */
class SavePresetPopup : public juce::Component
{
public:
    static constexpr int width = 280;
    static constexpr int height = 130;
    /** How long a refusal (protected or taken name) shows. */
    static constexpr int warningMilliseconds = 1400;
    /** How long a failure to write shows; it needs reading, and nothing else changed. */
    static constexpr int failureMilliseconds = 4000;

    explicit SavePresetPopup (PresetLibrary&);

    void resized() override;

    /** Save mode, proposing a name. */
    void openForSaving (const juce::String& proposedName);
    /** Rename mode for an existing preset. */
    void openForRenaming (const juce::String& name);

    void backToNameEntry();
    void updateSaveButtonEnablement();
    void flashNameCollisionWarning (const juce::String& name, bool isProtected);
    /** Shows a text in the label; after a while the label of the current mode returns, unless
        the mode changed or a later text took its place meanwhile. */
    void flashWarning (const juce::String& text, int milliseconds, bool disableSaving);

    /** The Save (or Rename) button: runs the save or rename and answers in the dialog. */
    void saveClicked();

    bool isRenaming = false;
    juce::String renameSourceName;

    juce::Label nameLabel;
    juce::TextEditor nameEditor;
    juce::TextButton saveButton { "Save" };
    juce::TextButton cancelButton { "Cancel" };

    /** The one-shot delay of a warning; a newer warning starts it afresh. Public so that tests
        can check its delay and expire it without waiting. */
    OneShotTimer warningTimer;

private:
    juce::String modeLabelText() const;
    void warningExpired();

    PresetLibrary& library;
    bool warningWasRenaming = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SavePresetPopup)
};

/** The window of the Save dialog; one per preset bar, shown and hidden. */
class SavePresetWindow : public PresetDialogWindow
{
public:
    explicit SavePresetWindow (PresetLibrary&);
    SavePresetPopup& getPopup() const;
};
