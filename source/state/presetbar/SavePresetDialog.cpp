/*
 * Implements the name entry of the Save dialog, which also renames presets. openForSaving and
 * openForRenaming both first return to save mode through backToNameEntry, then fill the name
 * field. saveClicked passes the trimmed name to the library's save or rename and maps each outcome
 * either to hiding the window or to a timed warning in the label. A warning records the mode it
 * was shown in, and when its timer expires, the mode's label comes back only if that mode is still
 * current.
 */
#include "SavePresetDialog.h"

#include "DisallowedCharacterRestriction.h"

namespace
{
constexpr const char* nameEntryText = "Preset Name";
constexpr float nameFontHeight = 17.0f;
constexpr const char* protectedText = "Preset is currently protected";
constexpr const char* badNameText = "This name cannot be used";
constexpr const char* saveFailedText = "Could not write the preset file";
constexpr const char* renameFailedText = "Could not rename the preset file";

// Label, name field and buttons from the top down: at 280 x 130 the label is at y 6, the field
// at y 40 and the buttons at y 88.
constexpr int labelTop = 6;
constexpr int labelHeight = 30;
constexpr int labelToField = 4;
constexpr int fieldHeight = 28;
constexpr int fieldToButtons = 20;

juce::String renameQuestion (const juce::String& name)
{
    return "Rename \"" + name + "\"?";
}
} // namespace

SavePresetPopup::SavePresetPopup (PresetLibrary& presets)
    : library (presets)
{
    nameLabel.setText (nameEntryText, juce::dontSendNotification);
    nameLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (nameLabel);

    nameEditor.setFont (juce::Font (nameFontHeight));
    nameEditor.setJustification (juce::Justification::centredLeft);
    // The filter drops characters the library refuses in names, so they cannot be typed or pasted;
    // true hands ownership of the filter to the editor.
    nameEditor.setInputFilter (
        new DisallowedCharacterRestriction (PresetLibrary::disallowedNameCharacters), true);
    nameEditor.onTextChange = [this] { updateSaveButtonEnablement(); };
    nameEditor.onEscapeKey = [this] { PresetDialogWindow::hideWindowOf (*this); };
    // Return saves only while Save is enabled, so a blank name, or a name whose refusal warning is
    // still showing, is ignored.
    nameEditor.onReturnKey = [this]
    {
        if (saveButton.isEnabled())
            saveClicked();
    };
    addAndMakeVisible (nameEditor);

    saveButton.setEnabled (false);
    saveButton.onClick = [this] { saveClicked(); };
    addAndMakeVisible (saveButton);
    cancelButton.onClick = [this] { PresetDialogWindow::hideWindowOf (*this); };
    addAndMakeVisible (cancelButton);

    warningTimer.onExpiry = [this] { warningExpired(); };
    setSize (width, height);
}

void SavePresetPopup::resized()
{
    constexpr auto margin = PresetDialogWindow::margin;
    const auto innerWidth = getWidth() - 2 * margin;
    nameLabel.setBounds (margin, labelTop, innerWidth, labelHeight);
    nameEditor.setBounds (margin, nameLabel.getBottom() + labelToField, innerWidth, fieldHeight);
    PresetDialogWindow::layOutButtonRow (*this, nameEditor.getBottom() + fieldToButtons,
                                         cancelButton, saveButton);
}

void SavePresetPopup::openForSaving (const juce::String& proposedName)
{
    backToNameEntry();
    // true sends a text-change message, so onTextChange also updates Save's enablement for the
    // proposed name.
    nameEditor.setText (proposedName, true);
    updateSaveButtonEnablement();
}

void SavePresetPopup::openForRenaming (const juce::String& name)
{
    backToNameEntry();
    // Set after backToNameEntry, because that call clears it.
    isRenaming = true;
    renameSourceName = name;
    nameLabel.setText (renameQuestion (name), juce::dontSendNotification);
    nameEditor.setText (name, true);
    if (saveButton.getButtonText() != "Rename")
        saveButton.setButtonText ("Rename");
    updateSaveButtonEnablement();
}

void SavePresetPopup::backToNameEntry()
{
    isRenaming = false;
    nameLabel.setText (nameEntryText, juce::dontSendNotification);
    nameEditor.setVisible (true);
    if (saveButton.getButtonText() != "Save")
        saveButton.setButtonText ("Save");
    updateSaveButtonEnablement();
}

void SavePresetPopup::updateSaveButtonEnablement()
{
    // Whitespace alone counts as empty: "  " trims to "" and leaves Save disabled.
    saveButton.setEnabled (nameEditor.getText().trim().isNotEmpty());
}

juce::String SavePresetPopup::modeLabelText() const
{
    return isRenaming ? renameQuestion (renameSourceName) : juce::String (nameEntryText);
}

void SavePresetPopup::flashNameCollisionWarning (const juce::String& name, bool isProtected)
{
    // For example, a taken name "Pad" shows "\"Pad\" already exists" for 1400 ms with Save
    // disabled; a protected name shows the fixed protected text instead.
    flashWarning (isProtected ? juce::String (protectedText) : "\"" + name + "\" already exists",
                  warningMilliseconds, true);
}

void SavePresetPopup::flashWarning (const juce::String& text, int milliseconds, bool disableSaving)
{
    // Kept so that warningExpired can tell whether the dialog was reopened in the other mode while
    // the warning was showing.
    warningWasRenaming = isRenaming;
    nameLabel.setText (text, juce::dontSendNotification);
    if (disableSaving)
        saveButton.setEnabled (false);
    // Restarting the one-shot timer replaces the expiry of any earlier warning, so only the latest
    // text is timed out.
    warningTimer.startTimer (milliseconds);
}

void SavePresetPopup::warningExpired()
{
    // Reopened in the other mode meanwhile: that mode's label stays.
    if (isRenaming != warningWasRenaming)
        return;
    nameLabel.setText (modeLabelText(), juce::dontSendNotification);
    // The warning may have disabled Save, so enablement is worked out again from the current name.
    updateSaveButtonEnablement();
}

void SavePresetPopup::saveClicked()
{
    using Outcome = PresetLibrary::Outcome;
    // Trimmed, so " Pad " is saved or renamed as "Pad".
    const auto name = nameEditor.getText().trim();
    if (name.isEmpty())
        return;

    const auto outcome =
        isRenaming ? library.renamePreset (renameSourceName, name) : library.savePreset (name);
    switch (outcome)
    {
        case Outcome::done:
        case Outcome::nothingToDo: // a rename to the same name
            PresetDialogWindow::hideWindowOf (*this);
            break;
        case Outcome::refusedProtected:
            flashNameCollisionWarning (name, true);
            break;
        case Outcome::refusedTaken:
            flashNameCollisionWarning (name, false);
            break;
        case Outcome::refusedBadName:
            flashWarning (badNameText, warningMilliseconds, true);
            break;
        case Outcome::notAPreset:
        // Failures leave Save enabled and show for 4000 ms, so the same name can be tried again at
        // once.
        case Outcome::failed:
            flashWarning (isRenaming ? renameFailedText : saveFailedText, failureMilliseconds,
                          false);
            break;
    }
}

SavePresetWindow::SavePresetWindow (PresetLibrary& library)
    : PresetDialogWindow ("Save Preset", std::make_unique<SavePresetPopup> (library))
{
}

SavePresetPopup& SavePresetWindow::getPopup() const
{
    return popupAs<SavePresetPopup>();
}
