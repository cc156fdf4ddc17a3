// What the file system and files from outside can do to the preset library: names that reach
// out of the folder, writes and deletes that fail at any step, files that are no preset, special
// files and names at the length limit. The library lives in a temporary folder.

#include "processor/Kivo_ChoirAudioProcessor.h"
#include "state/PresetLibrary.h"
#include "state/SafeFile.h"
#include "support/FileChecks.h"
#include "support/LibraryFolder.h"

#include <gtest/gtest.h>

using Outcome = PresetLibrary::Outcome;
using params::Index;
using namespace filechecks;

TEST (PresetLibrary, NamesFromOutsideNeverReachBeyondThePresetsFolder)
{
    LibraryFolder f;
    auto library = f.open();
    const auto outside = f.root.getChildFile ("victim.choir");
    outside.replaceWithText ("precious");

    const juce::String hostileNames[] = {
        "../victim",  "..",     "a/b",
        "..\\victim", "C:evil", juce::String ("x") + juce::String::charToString (0x01)
    };
    for (const auto& name : hostileNames)
    {
        EXPECT_EQ (library->getPresetFile (name), juce::File()) << name;
        EXPECT_EQ (library->savePreset (name), Outcome::refusedBadName) << name;
        EXPECT_FALSE (library->loadPreset (name)) << name;
        EXPECT_EQ (library->deletePreset (name), Outcome::refusedBadName) << name;
        EXPECT_EQ (library->renamePreset ("00-Init", name), Outcome::refusedBadName) << name;
    }

    // A restored state can carry any name; saving under it must still stay inside.
    Kivo_ChoirAudioProcessor hostile;
    hostile.setLastSavedPresetName ("../victim");
    juce::MemoryBlock state;
    hostile.getStateInformation (state);
    f.processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    auto reopened = f.open();
    EXPECT_EQ (reopened->getCurrentPresetName(), "../victim");
    EXPECT_EQ (reopened->savePreset (reopened->getCurrentPresetName()), Outcome::refusedBadName);
    EXPECT_EQ (outside.loadFileAsString(), "precious");

    // Dots inside a plain name are fine.
    EXPECT_EQ (library->savePreset ("v1.2 Pad"), Outcome::done);
    EXPECT_TRUE (f.presetFile ("v1.2 Pad").existsAsFile());
}

TEST (PresetLibrary, ASaveOrRenameThatCannotWriteSaysSoAndChangesNothing)
{
    LibraryFolder f;
    auto library = f.open();
    int applied = 0;
    library->onPresetApplied = [&applied] { ++applied; };

    // A folder that is not empty where the file should go: nothing can be written there.
    f.presetFile ("Blocked").getChildFile ("inside").create();
    EXPECT_EQ (library->savePreset ("Blocked"), Outcome::failed);
    EXPECT_EQ (library->getCurrentPresetName(), "00-Init");
    EXPECT_EQ (applied, 0);

    // Renaming a preset that is not there moves nothing.
    EXPECT_EQ (library->renamePreset ("Missing", "Other"), Outcome::failed);
    EXPECT_FALSE (f.presetFile ("Other").exists());

    f.writePreset ("Pad", 100.0f);
    EXPECT_EQ (library->renamePreset ("Pad", "Blocked"), Outcome::failed);
    EXPECT_TRUE (f.presetFile ("Pad").existsAsFile());
}

TEST (PresetLibrary, ADeleteThatCannotRemoveTheFileSaysSoAndKeepsTheName)
{
    LibraryFolder f;
    auto library = f.open();
    f.writePreset ("Pad", 100.0f);
    ASSERT_TRUE (library->loadPreset ("Pad"));

    // Where the preset file should be, a folder with something in it: nothing can be deleted.
    f.presetFile ("Stuck").getChildFile ("inside").create();
    EXPECT_EQ (library->deletePreset ("Stuck"), Outcome::failed);
    EXPECT_TRUE (f.presetFile ("Stuck").getChildFile ("inside").existsAsFile());

    // The current preset itself, made undeletable the same way, keeps its name.
    f.presetFile ("Pad").deleteFile();
    f.presetFile ("Pad").getChildFile ("inside").create();
    EXPECT_EQ (library->deletePreset ("Pad"), Outcome::failed);
    EXPECT_EQ (library->getCurrentPresetName(), "Pad");
    EXPECT_EQ (f.processor.getLastSavedPresetName(), "Pad");

    // A preset removed behind the library's back counts as deleted.
    f.writePreset ("Gone", 100.0f);
    f.presetFile ("Gone").deleteFile();
    EXPECT_EQ (library->deletePreset ("Gone"), Outcome::done);
}

TEST (PresetLibrary, ImportingAFileThatIsNotAPresetChangesNothing)
{
    LibraryFolder f;
    auto library = f.open();
    f.writePreset ("Pad", 321.0f);
    ASSERT_TRUE (library->loadPreset ("Pad"));
    f.processor.takeReleaseAllRequest();
    int applied = 0;
    library->onPresetApplied = [&applied] { ++applied; };

    // Plain text; an empty file; XML in the envelope that is some other document; a preset
    // whose elements nest deep enough to overflow the parser's stack; a real preset padded past
    // the size no preset reaches.
    const auto text = f.root.getChildFile ("notes.choir");
    text.replaceWithText ("not a preset");
    const auto empty = f.root.getChildFile ("empty.choir");
    empty.create();
    const auto other = f.root.getChildFile ("other.choir");
    {
        juce::MemoryBlock bytes;
        juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("SomethingElse"), bytes);
        other.replaceWithData (bytes.getData(), bytes.getSize());
    }
    const auto deep = f.root.getChildFile ("deep.choir");
    {
        const auto xml = "<KivoChoirState>" + juce::String::repeatedString ("<a>", 200000) +
                         juce::String::repeatedString ("</a>", 200000) + "</KivoChoirState>";
        juce::MemoryOutputStream out;
        out.writeInt (0x21324356);
        out.writeInt (static_cast<int> (xml.getNumBytesAsUTF8()));
        out.write (xml.toRawUTF8(), xml.getNumBytesAsUTF8());
        out.writeByte (0);
        deep.replaceWithData (out.getData(), out.getDataSize());
    }

    const auto huge = f.root.getChildFile ("huge.choir");
    {
        f.writePreset ("Real", 500.0f);
        juce::MemoryBlock bytes;
        f.presetFile ("Real").loadFileAsData (bytes);
        bytes.setSize (static_cast<size_t> (PresetLibrary::maxDocumentBytes) + 1, true);
        huge.replaceWithData (bytes.getData(), bytes.getSize());
    }

    for (const auto& file : { text, empty, other, deep, huge })
    {
        EXPECT_EQ (library->importPreset (file), Outcome::notAPreset) << file.getFileName();
        EXPECT_EQ (library->getCurrentPresetName(), "Pad");
        EXPECT_FALSE (library->isImported());
        EXPECT_EQ (f.processor.getParameterValue (Index::attack), 321.0f);
        EXPECT_FALSE (f.processor.takeReleaseAllRequest());
    }
    EXPECT_EQ (applied, 0);
    EXPECT_EQ (library->importPreset (f.root), Outcome::failed); // a folder
}

TEST (PresetLibrary, AWriteThatFailsAtAnyStepLeavesPresetExportAndProtectedListAsTheyWere)
{
    using files::Step;
    for (const auto step :
         { Step::open, Step::write, Step::flush, Step::sync, Step::close, Step::rename })
    {
        SCOPED_TRACE (static_cast<int> (step));
        LibraryFolder f;
        auto library = f.open();
        f.writePreset ("Pad", 100.0f);
        ASSERT_TRUE (library->loadPreset ("Pad"));
        ASSERT_TRUE (library->toggleProtection ("Choir"));
        ASSERT_TRUE (library->toggleProtection ("Lead"));
        const auto exported = f.root.getChildFile ("Out.choir");
        ASSERT_TRUE (library->exportPreset (exported));
        const auto listFile = library->getProtectedListFile();
        const auto oldPreset = bytesOf (f.presetFile ("Pad"));
        const auto oldList = bytesOf (listFile);
        const auto oldExport = bytesOf (exported);
        const auto presetsBefore = namesIn (f.presets());
        const auto rootBefore = namesIn (f.presets().getParentDirectory());
        int applied = 0;
        library->onPresetApplied = [&applied] { ++applied; };
        f.setAttack (900.0f);

        {
            FailingStep failing (step);
            // Over the current preset, and under a new name.
            EXPECT_EQ (library->savePreset ("Pad"), Outcome::failed);
            EXPECT_EQ (library->savePreset ("New"), Outcome::failed);
            EXPECT_FALSE (library->exportPreset (exported));
            // Neither protecting nor unprotecting may change what protects (unprotecting one of
            // two names still writes something).
            EXPECT_FALSE (library->toggleProtection ("Pad"));
            EXPECT_FALSE (library->toggleProtection ("Choir"));
        }

        EXPECT_EQ (bytesOf (f.presetFile ("Pad")), oldPreset);
        EXPECT_EQ (bytesOf (exported), oldExport);
        EXPECT_EQ (bytesOf (listFile), oldList);
        EXPECT_EQ (namesIn (f.presets()), presetsBefore);
        EXPECT_EQ (namesIn (f.presets().getParentDirectory()), rootBefore);
        EXPECT_EQ (library->getCurrentPresetName(), "Pad");
        EXPECT_EQ (applied, 0);
        EXPECT_EQ (library->getProtectedPresetNames().joinIntoString (","), "Choir,Lead");

        // The next editor sees the same protection: the protected preset cannot be deleted.
        auto reopened = f.open();
        EXPECT_TRUE (reopened->isProtected ("Choir"));
        EXPECT_EQ (reopened->deletePreset ("Choir"), Outcome::refusedProtected);
    }
}

TEST (PresetLibrary, AFailedProtectTakesTheNamesOnDiskWhichMayHaveChangedMeanwhile)
{
    LibraryFolder f;
    auto library = f.open();
    ASSERT_TRUE (library->toggleProtection ("Pad"));
    // Another editor protected Lead since this one read the list.
    ASSERT_TRUE (library->getProtectedListFile().replaceWithText ("Pad\r\nLead"));

    FailingStep failing (files::Step::rename);
    EXPECT_FALSE (library->toggleProtection ("Choir"));
    EXPECT_EQ (library->getProtectedPresetNames().joinIntoString (","), "Pad,Lead");
}

TEST (PresetLibrary, SpecialFilesAreNeitherListedNorReadAndAnswerAtOnce)
{
    LibraryFolder f;
    auto library = f.open();
    f.writePreset ("Pad", 321.0f);
    ASSERT_TRUE (library->loadPreset ("Pad"));
    f.processor.takeReleaseAllRequest();

    SpecialFiles special;
    ASSERT_TRUE (makeSpecialFiles ([&f] (const juce::String& name) { return f.presetFile (name); },
                                   special));
    // A link to a real preset is a preset.
    ASSERT_TRUE (f.presetFile ("Pad").createSymbolicLink (f.presetFile ("Linked"), true));

    EXPECT_EQ (library->listPresets(), juce::StringArray ({ "Linked", "Pad" }));

    for (const auto* name : { "zero", "x", "y", "dangling" })
    {
        SCOPED_TRACE (name);
        EXPECT_LT (secondsTaken ([&] { EXPECT_FALSE (library->loadPreset (name)); }), 1.0);
        EXPECT_LT (
            secondsTaken (
                [&] { EXPECT_EQ (library->importPreset (f.presetFile (name)), Outcome::failed); }),
            1.0);
        EXPECT_EQ (library->getCurrentPresetName(), "Pad");
        EXPECT_FALSE (library->isImported());
        EXPECT_EQ (f.processor.getParameterValue (Index::attack), 321.0f);
    }

    // A protected list that is a FIFO or a link to a device: the editor opens at once, with no
    // names protected, and nothing replaces the special file.
    const auto listFile = library->getProtectedListFile();
    for (const bool fifo : { true, false })
    {
        listFile.deleteFile();
        if (fifo)
            ASSERT_TRUE (makeFifo (listFile));
        else
            ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (listFile, true));
        std::unique_ptr<PresetLibrary> reopened;
        EXPECT_LT (secondsTaken ([&] { reopened = f.open(); }), 1.0);
        EXPECT_TRUE (reopened->getProtectedPresetNames().isEmpty());
        EXPECT_FALSE (reopened->toggleProtection ("Pad"));
        EXPECT_FALSE (reopened->isProtected ("Pad"));
        EXPECT_FALSE (files::isRegularFile (listFile));
    }
    listFile.deleteFile();
}

TEST (PresetLibrary, ALongLegalNameSavesImportsExportsAndRenames)
{
    LibraryFolder f;
    auto library = f.open();
    // With the extension 246 and 247 bytes: legal, but too long for a temporary name made by
    // adding to it.
    const auto longName = juce::String::repeatedString ("Choir-", 40);
    const auto longer = longName + "B";

    const auto outside = f.root.getChildFile (longName + ".choir");
    ASSERT_TRUE (library->exportPreset (outside));
    ASSERT_TRUE (library->exportPreset (outside)); // over the file just written
    EXPECT_EQ (library->importPreset (outside), Outcome::done);
    EXPECT_EQ (library->getCurrentPresetName(), longName);
    EXPECT_EQ (library->savePreset (longName), Outcome::done);
    EXPECT_TRUE (f.presetFile (longName).existsAsFile());
    EXPECT_EQ (library->savePreset (longName), Outcome::done); // overwriting the current preset
    EXPECT_EQ (library->renamePreset (longName, longer), Outcome::done);
    EXPECT_EQ (library->listPresets(), juce::StringArray ({ longer }));
    EXPECT_TRUE (library->loadPreset (longer));
}
