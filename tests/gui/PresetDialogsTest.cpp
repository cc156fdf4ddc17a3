// The contents of the preset bar's dialogs and file choosers, driven headlessly: the name
// filter, the Save, Delete and Init dialogs. Every library lives in a temporary folder.

#include "PresetBarFixture.h"

#include "support/MessagePump.h"

#include "state/presetbar/DeletePresetDialog.h"
#include "state/presetbar/DisallowedCharacterRestriction.h"
#include "state/presetbar/InitPresetDialog.h"
#include "state/presetbar/SavePresetDialog.h"

#include <gtest/gtest.h>

TEST (NameFilter, DropsDisallowedCharactersAndKeepsFortyAtMost)
{
    struct Case
    {
        juce::String before;
        juce::Range<int> selection;
        juce::String input;
        juce::String after;
        const char* what;
    };
    const juce::String forty = juce::String::repeatedString ("a", 40);
    const juce::String thirtyEight = juce::String::repeatedString ("a", 38);
    const Case cases[] = {
        { "", {}, "/", "", "slash" },
        { "", {}, ":", "", "colon" },
        { "", {}, ".", "", "full stop" },
        { "", {}, "a/b\\c:d*e?f\"g<h>i|j.k", "abcdefghijk", "all ten in a paste" },
        { "", {}, "Warm Pad 2", "Warm Pad 2", "ordinary text" },
        { thirtyEight, { 38, 38 }, "xyz", thirtyEight + "xy", "cut to what fits" },
        { forty, { 40, 40 }, "x", forty, "full" },
        { forty,
          { 10, 15 },
          "0123456789",
          forty.substring (0, 10) + "01234" + forty.substring (15),
          "a selection of 5 makes room for 5" },
        { thirtyEight,
          { 38, 38 },
          "..ab/c",
          thirtyEight + "ab",
          "dropped characters take no room" },
    };
    for (const auto& c : cases)
    {
        juce::TextEditor editor;
        editor.setInputFilter (new DisallowedCharacterRestriction ("/\\:*?\"<>|."), true);
        editor.setText (c.before, false); // the program's own text is not filtered
        editor.setHighlightedRegion (c.selection);
        editor.insertTextAtCaret (c.input);
        EXPECT_EQ (editor.getText(), c.after) << c.what;
    }

    // Text the program puts in is not filtered; without a limit nothing is cut.
    juce::TextEditor editor;
    editor.setInputFilter (new DisallowedCharacterRestriction ("/", 0), true);
    editor.setText ("a/b" + forty, false);
    editor.setCaretPosition (editor.getTotalNumChars());
    editor.insertTextAtCaret ("c/d");
    EXPECT_EQ (editor.getText(), "a/b" + forty + "cd");
}

TEST (SaveDialog, ARefusalShowsForOnePointFourSecondsThenTheLabelReturns)
{
    BarFixture f;
    f.writePreset ("Pad");
    SavePresetPopup popup (f.bar->getLibrary());
    EXPECT_EQ (popup.getBounds(), juce::Rectangle<int> (0, 0, 280, 130));
    EXPECT_EQ (popup.nameEditor.getY(), 40);
    EXPECT_EQ (popup.saveButton.getBounds(), juce::Rectangle<int> (164, 88, 100, 25));

    popup.openForSaving ("Pad");
    ASSERT_TRUE (popup.saveButton.isEnabled());
    popup.saveClicked();
    EXPECT_EQ (popup.nameLabel.getText(), "\"Pad\" already exists");
    EXPECT_FALSE (popup.saveButton.isEnabled());
    EXPECT_EQ (popup.nameEditor.getText(), "Pad"); // kept for editing

    // The real timer brings the label back, never before 1.4 seconds; the bound above is generous
    // because a loaded machine delivers timer callbacks late.
    ASSERT_TRUE (popup.warningTimer.isTimerRunning());
    EXPECT_EQ (popup.warningTimer.getTimerInterval(), 1400);
    const auto start = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE (
        testsupport::pumpUntil ([&] { return popup.nameLabel.getText() == "Preset Name"; }, 10000));
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 1400.0 - 20.0);
    EXPECT_TRUE (popup.saveButton.isEnabled());

    f.bar->getLibrary().toggleProtection ("Locked");
    popup.nameEditor.setText ("Locked", true);
    popup.saveClicked();
    EXPECT_EQ (popup.nameLabel.getText(), "Preset is currently protected");
}

TEST (SaveDialog, ALateTimerLeavesANewModeOrANewerWarningAlone)
{
    BarFixture f;
    f.writePreset ("Lead");
    f.writePreset ("Bass");

    SavePresetPopup popup (f.bar->getLibrary());
    popup.openForRenaming ("Lead");
    EXPECT_EQ (popup.nameLabel.getText(), "Rename \"Lead\"?");
    EXPECT_EQ (popup.saveButton.getButtonText(), "Rename");
    popup.nameEditor.setText ("Bass", true);
    popup.saveClicked();
    EXPECT_EQ (popup.nameLabel.getText(), "\"Bass\" already exists");

    ASSERT_TRUE (popup.warningTimer.isTimerRunning());

    // Switched to saving within the warning: the rename warning's expiry leaves the save mode's
    // label and button alone (a blank name keeps Save disabled).
    popup.openForSaving ("  ");
    EXPECT_EQ (popup.saveButton.getButtonText(), "Save");
    popup.warningTimer.timerCallback();
    EXPECT_EQ (popup.nameLabel.getText(), "Preset Name");
    EXPECT_FALSE (popup.saveButton.isEnabled());

    // Back to renaming, refused, then to saving and refused there too: the newer warning starts
    // the delay afresh and its expiry restores the save mode's label.
    popup.openForRenaming ("Lead");
    popup.nameEditor.setText ("Bass", true);
    popup.saveClicked();
    EXPECT_EQ (popup.nameLabel.getText(), "\"Bass\" already exists");
    popup.openForSaving ("Bass");
    f.bar->getLibrary().toggleProtection ("Bass");
    popup.saveClicked();
    EXPECT_EQ (popup.nameLabel.getText(), "Preset is currently protected");
    ASSERT_TRUE (popup.warningTimer.isTimerRunning());
    EXPECT_EQ (popup.warningTimer.getTimerInterval(), 1400);
    popup.warningTimer.timerCallback();
    EXPECT_EQ (popup.nameLabel.getText(), "Preset Name");
    EXPECT_TRUE (popup.saveButton.isEnabled());
    EXPECT_FALSE (popup.warningTimer.isTimerRunning());

    // A timer that outlives its popup does nothing.
    auto gone = std::make_unique<SavePresetPopup> (f.bar->getLibrary());
    gone->flashNameCollisionWarning ("X", false);
    gone.reset();
    testsupport::pumpMessages (1500);
}

TEST (SaveDialog, TheSaveButtonNeedsANameThatIsNotBlank)
{
    BarFixture f;
    SavePresetPopup popup (f.bar->getLibrary());
    EXPECT_FALSE (popup.saveButton.isEnabled());
    for (const auto& [text, enabled] : std::vector<std::pair<juce::String, bool>> {
             { "", false }, { "   ", false }, { " a ", true }, { "Pad", true } })
    {
        popup.nameEditor.setText (text, true);
        testsupport::pumpMessages (0);
        EXPECT_EQ (popup.saveButton.isEnabled(), enabled) << "'" << text << "'";
    }
}

TEST (SaveDialog, FailuresToWriteAreShownAndTheDialogStays)
{
    BarFixture f;
    SavePresetPopup popup (f.bar->getLibrary());

    // A folder where the file should go: the file cannot be written.
    f.presetFile ("Blocked").getChildFile ("inside").create();
    popup.openForSaving ("Blocked");
    popup.saveClicked();
    EXPECT_EQ (popup.nameLabel.getText(), "Could not write the preset file");
    EXPECT_TRUE (popup.saveButton.isEnabled()); // trying again is allowed
    EXPECT_EQ (f.bar->getLibrary().getCurrentPresetName(), "00-Init");

    f.writePreset ("Pad");
    popup.openForRenaming ("Pad");
    popup.nameEditor.setText ("Blocked", true);
    f.presetFile ("Blocked").deleteRecursively();
    f.presetFile ("Blocked").getChildFile ("inside").create();
    // The target exists as a folder, not as a preset, so only the move fails.
    popup.saveClicked();
    EXPECT_EQ (popup.nameLabel.getText(), "Could not rename the preset file");
    EXPECT_TRUE (f.presetFile ("Pad").existsAsFile());

    // A name that would leave the folder (it can only come from a restored state).
    popup.openForSaving ("../outside");
    popup.saveClicked();
    EXPECT_EQ (popup.nameLabel.getText(), "This name cannot be used");
    EXPECT_FALSE (f.presets().getSiblingFile ("outside.choir").exists());
}

TEST (DeleteDialog, AsksByNameAndSaysWhenTheFileCannotBeDeleted)
{
    BarFixture f;
    f.writePreset ("Pad");
    int deleted = 0;

    DeletePresetPopup ask (f.bar->getLibrary(), "Pad", [&deleted] { ++deleted; });
    EXPECT_EQ (ask.messageLabel.getText(), "Delete \"Pad\"?");
    EXPECT_EQ (ask.cancelButton.getBounds(), juce::Rectangle<int> (16, 60, 100, 25));
    EXPECT_EQ (ask.deleteButton.getBounds(), juce::Rectangle<int> (144, 60, 100, 25));
    ask.deleteClicked();
    EXPECT_EQ (deleted, 1);
    EXPECT_FALSE (f.presetFile ("Pad").exists());

    f.presetFile ("Stuck").getChildFile ("inside").create();
    DeletePresetPopup stuck (f.bar->getLibrary(), "Stuck", [&deleted] { ++deleted; });
    stuck.deleteClicked();
    EXPECT_EQ (stuck.messageLabel.getText(), "Could not delete the preset file");
    EXPECT_EQ (deleted, 1);
}

TEST (InitDialog, NamesTheCurrentPresetOrTheInitialOne)
{
    EXPECT_EQ (InitPresetPopup::questionFor ("Warm Pad"), "Initialize \"Warm Pad\"?");
    EXPECT_EQ (InitPresetPopup::questionFor (""), "Initialize \"00-Init\"?");

    BarFixture f;
    f.bar->getLibrary().initializePreset();
    InitPresetPopup popup (f.bar->getLibrary());
    EXPECT_EQ (popup.messageLabel.getText(), "Initialize \"00-Init\"?");
    EXPECT_EQ (popup.initializeButton.getBounds(), juce::Rectangle<int> (144, 56, 100, 25));
}

TEST (FileChoosers, TitlesPatternsFlagsAndTheProposedExportName)
{
    const auto desktop = juce::File::getSpecialLocation (juce::File::userDesktopDirectory);

    const auto import = PresetManager::importChooserSettings();
    EXPECT_EQ (import.title, "Import Preset (.choir files)");
    EXPECT_EQ (import.start, desktop);
    EXPECT_EQ (import.patterns, "*.choir");
    EXPECT_EQ (import.flags, 5);

    const auto untitled = PresetManager::exportChooserSettings ("");
    EXPECT_EQ (untitled.title, "Export Preset");
    EXPECT_EQ (untitled.start, desktop.getChildFile ("Untitled.choir"));
    EXPECT_EQ (untitled.patterns, "*.choir");
    EXPECT_EQ (untitled.flags, 134);
    EXPECT_EQ (PresetManager::exportChooserSettings ("Warm Pad").start,
               desktop.getChildFile ("Warm Pad.choir"));
}
