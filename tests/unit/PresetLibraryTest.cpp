// The preset library's own work: starting up, saving, loading, importing, renaming, deleting,
// protecting, initialising and listing. The library lives in a temporary folder.

#include "state/PresetLibrary.h"
#include "processor/Kivo_ChoirAudioProcessor.h"
#include "state/InitialState.h"
#include "support/LibraryFolder.h"

#include <gtest/gtest.h>

using Outcome = PresetLibrary::Outcome;
using params::Index;

// A library opened with no restored state applies the initial document: its volume of 950 differs
// from the constructor default of 750, which proves the document was applied.
TEST (PresetLibrary, StartingUpFreshAppliesTheInitialDocumentAndShowsItsName)
{
    LibraryFolder f;
    ASSERT_FALSE (f.processor.isStateRestored.load());
    auto library = f.open();
    EXPECT_TRUE (f.processor.isStateRestored.load());
    EXPECT_EQ (f.processor.getParameterValue (Index::overallVol),
               950.0f); // the initial document's volume
    EXPECT_EQ (library->getCurrentPresetName(), "00-Init");
    // The label wraps the name in double quotes.
    EXPECT_EQ (library->getLabelText(), "\"00-Init\"");
    EXPECT_EQ (f.processor.getLastSavedPresetName(), "00-Init");
    EXPECT_TRUE (f.presets().isDirectory());
}

TEST (PresetLibrary, StartingUpAfterARestoreKeepsTheSoundAndItsName)
{
    // An empty name is kept as it is too, instead of being replaced by the initial document's
    // name.
    for (const juce::String name : { "Pad", "" })
    {
        LibraryFolder f;
        f.processor.setLastSavedPresetName (name);
        f.setAttack (777.0f);
        juce::MemoryBlock state;
        f.processor.getStateInformation (state);
        // The state round trip marks the processor as restored, so opening the library keeps
        // attack 777 rather than applying the initial document.
        f.processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));

        auto library = f.open();
        EXPECT_EQ (library->getCurrentPresetName(), name);
        EXPECT_EQ (f.processor.getParameterValue (Index::attack), 777.0f);
    }
}

TEST (PresetLibrary, SavingRefusesProtectedAndTakenNamesAndOverwritesTheCurrentOne)
{
    LibraryFolder f;
    auto library = f.open();
    int applied = 0;
    library->onPresetApplied = [&applied] { ++applied; };

    f.writePreset ("Taken", 100.0f);
    library->toggleProtection ("Locked");

    // The name is trimmed first, and a name made only of spaces leaves nothing to save.
    EXPECT_EQ (library->savePreset ("   "), Outcome::nothingToDo);
    // A protected name is refused even though no file with that name exists.
    EXPECT_EQ (library->savePreset ("Locked"), Outcome::refusedProtected);
    EXPECT_EQ (library->savePreset ("Taken"), Outcome::refusedTaken);
    EXPECT_EQ (applied, 0);

    f.setAttack (300.0f);
    // Surrounding spaces are trimmed, and a successful save fires onPresetApplied once.
    EXPECT_EQ (library->savePreset ("  Mine "), Outcome::done);
    EXPECT_EQ (library->getCurrentPresetName(), "Mine");
    EXPECT_EQ (applied, 1);
    ASSERT_TRUE (f.presetFile ("Mine").existsAsFile());

    // The current, non-imported name is overwritten without asking.
    f.setAttack (400.0f);
    // Saving over the current, non-imported preset is not refused as taken.
    EXPECT_EQ (library->savePreset ("Mine"), Outcome::done);
    f.setAttack (10.0f);
    EXPECT_TRUE (library->loadPreset ("Mine"));
    EXPECT_EQ (f.processor.getParameterValue (Index::attack), 400.0f);

    // The file holds the name that was current before the save.
    juce::MemoryBlock bytes;
    f.presetFile ("Mine").loadFileAsData (bytes);
    // Skips the 8-byte header that copyXmlToBinary writes before the text and the terminating zero
    // after it, 9 bytes in all, leaving only the XML.
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()) + 8,
                                              static_cast<int> (bytes.getSize()) - 9);
    EXPECT_TRUE (text.contains ("lastSavedPresetName=\"Mine\""));
}

TEST (PresetLibrary, LoadingReleasesTheVoicesAndAdoptsTheName)
{
    LibraryFolder f;
    auto library = f.open();
    f.writePreset ("Choir", 250.0f);

    EXPECT_TRUE (library->loadPreset ("Choir"));
    EXPECT_EQ (f.processor.getParameterValue (Index::attack), 250.0f);
    EXPECT_EQ (library->getCurrentPresetName(), "Choir");
    EXPECT_EQ (f.processor.getLastSavedPresetName(), "Choir");
    // Loading leaves a release-all request for the audio thread to take.
    EXPECT_TRUE (f.processor.takeReleaseAllRequest());

    // A missing preset fails and keeps the name from before.
    EXPECT_FALSE (library->loadPreset ("Missing"));
    EXPECT_EQ (library->getCurrentPresetName(), "Choir");
}

TEST (PresetLibrary, ImportThenSaveMustNotReplaceALibraryPresetSilently)
{
    LibraryFolder f;
    auto library = f.open();
    f.writePreset ("Pad", 100.0f);

    const auto outside = f.root.getChildFile ("Pad.choir");
    {
        Kivo_ChoirAudioProcessor other;
        juce::MemoryBlock state;
        other.getStateInformation (state);
        outside.replaceWithData (state.getData(), state.getSize());
    }

    // The imported preset takes its name from the file name, which matches the library preset Pad.
    EXPECT_EQ (library->importPreset (outside), Outcome::done);
    EXPECT_EQ (library->getCurrentPresetName(), "Pad");
    EXPECT_TRUE (library->isImported());
    // An imported name that matches a library file is treated as taken, so the save cannot
    // silently replace that file.
    EXPECT_EQ (library->savePreset ("Pad"), Outcome::refusedTaken);
    EXPECT_EQ (library->savePreset ("Pad 2"), Outcome::done);
    // Saving under a new name ends the imported state.
    EXPECT_FALSE (library->isImported());
    EXPECT_EQ (library->importPreset (f.root.getChildFile ("nothing.choir")), Outcome::failed);
}

TEST (PresetLibrary, RenamingByLetterCaseAndOntoATakenName)
{
    LibraryFolder f;
    auto library = f.open();
    f.writePreset ("Lead", 120.0f);
    f.writePreset ("Bass", 130.0f);
    ASSERT_TRUE (library->loadPreset ("Lead"));

    EXPECT_EQ (library->renamePreset ("Lead", "Bass"), Outcome::refusedTaken);
    EXPECT_TRUE (f.presetFile ("Lead").existsAsFile());

    library->toggleProtection ("Keep");
    EXPECT_EQ (library->renamePreset ("Lead", "Keep"), Outcome::refusedProtected);
    // Renaming to the same name has nothing to do.
    EXPECT_EQ (library->renamePreset ("Lead", "Lead"), Outcome::nothingToDo);

    // A change of letter case alone is allowed, and renaming the current preset moves the current
    // name with it.
    EXPECT_EQ (library->renamePreset ("Lead", "lead"), Outcome::done);
    EXPECT_TRUE (f.presetFile ("lead").existsAsFile());
    EXPECT_EQ (library->getCurrentPresetName(), "lead");
    EXPECT_EQ (library->listPresets(), juce::StringArray ({ "Bass", "lead" }));

    // Renaming another preset leaves the current name alone.
    EXPECT_EQ (library->renamePreset ("Bass", "Sub"), Outcome::done);
    EXPECT_EQ (library->getCurrentPresetName(), "lead");
}

TEST (PresetLibrary, LetterCaseRenameNeverDeletesADifferentPreset)
{
    LibraryFolder f;
    auto library = f.open();
    f.writePreset ("Lead", 120.0f);
    f.writePreset ("lead", 130.0f);
    // Skip when the second write landed on the first file, as happens where letter case does not
    // tell file names apart.
    if (! f.presetFile ("Lead").existsAsFile() || f.presetFile ("Lead") == f.presetFile ("lead"))
        GTEST_SKIP() << "case-insensitive file system";

    // On a case-sensitive system "lead" is a separate preset, so the rename would overwrite it and
    // is refused.
    EXPECT_EQ (library->renamePreset ("Lead", "lead"), Outcome::refusedTaken);
    EXPECT_TRUE (f.presetFile ("Lead").existsAsFile());
    EXPECT_TRUE (f.presetFile ("lead").existsAsFile());
}

TEST (PresetLibrary, DeletingTheCurrentPresetEmptiesTheLabel)
{
    LibraryFolder f;
    auto library = f.open();
    f.writePreset ("One", 100.0f);
    f.writePreset ("Two", 100.0f);
    ASSERT_TRUE (library->loadPreset ("One"));

    EXPECT_EQ (library->deletePreset ("Two"), Outcome::done);
    EXPECT_FALSE (f.presetFile ("Two").exists());
    EXPECT_EQ (library->getLabelText(), "\"One\"");

    // Deleting the current preset empties both the label and the processor's last-saved name.
    EXPECT_EQ (library->deletePreset ("One"), Outcome::done);
    EXPECT_EQ (library->getLabelText(), "");
    EXPECT_EQ (f.processor.getLastSavedPresetName(), "");

    f.writePreset ("Safe", 100.0f);
    library->toggleProtection ("Safe");
    EXPECT_EQ (library->deletePreset ("Safe"), Outcome::refusedProtected);
    EXPECT_TRUE (f.presetFile ("Safe").existsAsFile());
}

TEST (PresetLibrary, ProtectedListFileIsWrittenAndReadBack)
{
    LibraryFolder f;
    {
        auto library = f.open();
        library->toggleProtection ("A");
        library->toggleProtection ("B");
        // Names are written in the order they were added, one per line, separated by CRLF.
        EXPECT_EQ (library->getProtectedListFile().loadFileAsString(), "A\r\nB");
        library->toggleProtection ("A");
        EXPECT_EQ (library->getProtectedListFile().loadFileAsString(), "B");
        EXPECT_EQ (library->getProtectedListFile().getParentDirectory(),
                   f.presets().getParentDirectory());
    }

    // A hand-edited list: a byte-order mark, blank lines, spaces, mixed line ends and a repeated
    // name.
    f.presets()
        .getParentDirectory()
        .getChildFile ("ProtectedPresets.txt")
        .replaceWithText (juce::String::fromUTF8 ("\xef\xbb\xbf  Pad \n\n\r\nLead\rPad\r\n   \n"));
    auto library = f.open();
    // The mark, surrounding spaces and blank lines are dropped, CR, LF and CRLF all end a line,
    // and the repeated Pad is kept once, in first-seen order.
    EXPECT_EQ (library->getProtectedPresetNames().joinIntoString (","), "Pad,Lead");
    library->toggleProtection ("Pad");
    EXPECT_FALSE (library->isProtected ("Pad"));
}

TEST (PresetLibrary, InitialiseAppliesTheInitialDocumentAndEmptiesTheName)
{
    LibraryFolder f;
    auto library = f.open();
    int applied = 0;
    library->onPresetApplied = [&applied] { ++applied; };
    f.setAttack (999.0f);
    // Applies the initial document, whose attack is 200, leaves no current name and fires
    // onPresetApplied once.
    library->initializePreset();
    EXPECT_EQ (f.processor.getParameterValue (Index::attack), 200.0f);
    EXPECT_EQ (library->getLabelText(), "");
    EXPECT_EQ (f.processor.getLastSavedPresetName(), "");
    EXPECT_EQ (applied, 1);
}

TEST (PresetLibrary, ExportReplacesTheExtension)
{
    LibraryFolder f;
    auto library = f.open();
    // Whatever extension is asked for, the file is written with .choir in its place, and the
    // current name is left alone.
    EXPECT_TRUE (library->exportPreset (f.root.getChildFile ("My Sound.txt")));
    EXPECT_TRUE (f.root.getChildFile ("My Sound.choir").existsAsFile());
    EXPECT_FALSE (f.root.getChildFile ("My Sound.txt").exists());
    EXPECT_EQ (library->getCurrentPresetName(), "00-Init");
}

TEST (PresetLibrary, ListingIsSortedWithoutRegardToCaseAndIgnoresOtherFiles)
{
    LibraryFolder f;
    auto library = f.open();
    for (const auto* name : { "beta", "Alpha", "gamma" })
        f.writePreset (name, 100.0f);
    f.presets().getChildFile ("notes.txt").replaceWithText ("x");
    f.presets().getChildFile ("Sub").createDirectory();
    f.presets().getChildFile ("Sub").getChildFile ("Hidden.choir").replaceWithText ("x");
    // Only .choir files directly in the folder are listed, sorted regardless of letter case; other
    // files and subfolders are ignored.
    EXPECT_EQ (library->listPresets(), juce::StringArray ({ "Alpha", "beta", "gamma" }));
}

TEST (PresetLibrary, LabelTextCutsLongNames)
{
    EXPECT_EQ (PresetLibrary::labelTextFor (""), "");
    EXPECT_EQ (PresetLibrary::labelTextFor ("abcdefghijklmnopqr"),
               "\"abcdefghijklmnopqr\""); // 18: fits
    // Past 18 characters the label has no closing quote and ends in "..." instead.
    EXPECT_EQ (PresetLibrary::labelTextFor ("abcdefghijklmnopqrs"),
               "\"abcdefghijklmnopqrs..."); // 19: cut
}
