/*
 * Tests the factory sounds, from their table to the exported preset files. The names must be
 * unique and displayable, and the embedded preset bytes must equal the documents
 * makeFactoryPresets builds now. Each sound must load under its own name; between them they must
 * use every voice type, unison mode and listed feature; and each must play the demo phrase within
 * fixed loudness, clipping and distinctness limits. FactoryFixture provides a temporary library
 * folder and three small presets for the PresetLibrary tests of installing, protecting,
 * remembering deletions, failing writes and restoring. The last tests check the LV2 Turtle and
 * VST3 exports.
 */
#include "FactoryCheck.h"
#include "FactoryFiles.h"
#include "FactoryPresetData.h"
#include "processor/Kivo_ChoirAudioProcessor.h"
#include "state/FactorySounds.h"
#include "state/PresetLibrary.h"
#include "state/SafeFile.h"
#include "state/StateDocument.h"
#include "support/FileChecks.h"
#include "support/LibraryFolder.h"

#include <gtest/gtest.h>

#include <set>
#include <sys/stat.h>

using Outcome = PresetLibrary::Outcome;
using filechecks::bytesOf;
using filechecks::FailingStep;
using params::Index;

namespace
{
// A throwaway processor supplies the sound state that makeFactoryPresets fills for each table
// entry.
std::vector<state::FactoryPreset> builtFactoryPresets()
{
    Kivo_ChoirAudioProcessor scratch;
    return state::makeFactoryPresets (scratch.getSoundState());
}

const std::vector<state::FactoryPreset>& embeddedFactoryPresets()
{
    // A function-local static unpacks the embedded bytes once per test run and shares the result
    // with every test.
    static const auto presets = state::unpackFactoryPresets (factorydata::bytes, factorydata::size);
    return presets;
}

/** A library in a temporary folder, and a few small factory presets to install into it. */
struct FactoryFixture : LibraryFolder
{
    FactoryFixture()
        : LibraryFolder ("vozoz-factory")
    {
    }

    /** A factory preset whose sound differs from the others by its attack. */
    static state::FactoryPreset sound (const juce::String& name, float attackMs)
    {
        // Each preset starts from a fresh processor with only its attack moved, so the three
        // documents differ.
        Kivo_ChoirAudioProcessor other;
        auto& attack = other.getParameterAt (Index::attack);
        attack.setValueNotifyingHost (attack.convertTo0to1 (attackMs));
        state::FactoryPreset preset { name, {} };
        other.getStateInformation (preset.document);
        return preset;
    }

    // Installed in this order, which is the order the installed list is checked for below.
    std::vector<state::FactoryPreset> factory { sound ("Bass Choir", 10.0f),
                                                sound ("Airy Pad", 20.0f),
                                                sound ("Monk Drone", 30.0f) };
};
} // namespace

TEST (FactorySounds, AtLeast32DistinctNamesThatTheLabelShowsWhole)
{
    const auto& infos = state::factorySoundInfos();
    ASSERT_GE (infos.size(), 32u);
    std::set<juce::String> names;
    for (const auto& info : infos)
    {
        const auto name = juce::String::fromUTF8 (info.name);
        SCOPED_TRACE (name.toStdString());
        // Names compare lower-cased, so two that differ only in case count as a duplicate.
        EXPECT_TRUE (names.insert (name.toLowerCase()).second) << "a name twice";
        EXPECT_TRUE (PresetLibrary::isSafeName (name));
        EXPECT_FALSE (name.containsAnyOf (PresetLibrary::disallowedNameCharacters));
        // The label shows the whole name in quotes, with nothing shortened.
        EXPECT_EQ (PresetLibrary::labelTextFor (name), "\"" + name + "\"");
        EXPECT_NE (juce::String (info.purpose), "");
        // Right after a new insert, names.size() - 1 is this entry's position, so the lookup must
        // return its own index.
        EXPECT_EQ (state::findFactorySound (name), static_cast<int> (names.size()) - 1);
    }
}

TEST (FactorySounds, TheEmbeddedPresetsAreTheDocumentsTheTableMakes)
{
    const auto built = builtFactoryPresets();
    const auto& embedded = embeddedFactoryPresets();
    // Any change to the table or to the saved state makes the embedded bytes differ from these;
    // equal sizes are required before both are indexed.
    ASSERT_EQ (embedded.size(), built.size());
    for (size_t i = 0; i < built.size(); ++i)
    {
        SCOPED_TRACE (built[i].name.toStdString());
        EXPECT_EQ (embedded[i].name, built[i].name);
        EXPECT_TRUE (embedded[i].document == built[i].document);
    }
    // Made twice, a document is the same to the byte: nothing of one sound leaks into the next.
    Kivo_ChoirAudioProcessor scratch;
    // A fresh processor builds entry 3 alone, and it must match the entry built after entries 0 to
    // 2 on one shared processor.
    EXPECT_TRUE (state::makeFactoryDocument (scratch.getSoundState(), 3) == built[3].document);
}

TEST (FactorySounds, EachLoadsAsItsOwnNamedSound)
{
    for (const auto& preset : embeddedFactoryPresets())
    {
        SCOPED_TRACE (preset.name.toStdString());
        Kivo_ChoirAudioProcessor processor;
        // The document must be recognised as a preset before it is loaded.
        ASSERT_TRUE (PresetLibrary::isPresetDocument (preset.document));
        processor.setStateInformation (preset.document.getData(),
                                       static_cast<int> (preset.document.getSize()));
        EXPECT_EQ (processor.getSoundState().presetName.get(), preset.name);
    }
}

TEST (FactorySounds, BetweenThemTheyUseEveryVoiceTypeModeRouteAndEdit)
{
    std::set<int> voiceTypes, modes;
    std::set<std::string> used;
    formantFilter::FlatValues factoryTable;
    // The table of a default-constructed filter is the reference for detecting edited formants.
    formantFilter {}.getAllFormantParams (factoryTable);

    for (const auto& preset : embeddedFactoryPresets())
    {
        Kivo_ChoirAudioProcessor p;
        const auto sound = p.getSoundState();
        ASSERT_TRUE (state::load (sound, preset.document.getData(),
                                  static_cast<int> (preset.document.getSize())));
        const auto& s = sound.settings;
        const auto value = [&sound] (Index i) { return sound.parameters.value (i); };
        voiceTypes.insert (s.voiceType.load());
        const auto mode = s.unisonVoicesNum.load();
        // Unison counts fold into 2, so the set can only reach {1, 2, 9} with at least one poly,
        // one mono and one unison sound.
        modes.insert (mode == ChoirSettings::polyMode   ? 9
                      : mode == ChoirSettings::monoMode ? 1
                                                        : 2);
        // An LFO route only counts when some depth source (the amount, wheel or aftertouch) is
        // non-zero.
        const auto lfoOn =
            value (Index::lfoAmount) != 0.0f || s.mwLfoAmt != 0.0f || s.atLfoAmt != 0.0f;
        // Each feature counts once across all sounds. Glide counts only outside poly mode, and the
        // cuts only when moved from their open ends of 20 Hz and 20 kHz.
        const std::pair<const char*, bool> uses[] = {
            { "lfo envelope", s.isLfoEnv && lfoOn },
            { "lfo pitch", s.isLfoPitch && lfoOn },
            { "lfo vowel", s.isLfoVowel && lfoOn },
            { "lfo formant", s.isLfoFormant && lfoOn },
            { "wheel vowel", s.mwVowelAmt != 0.0f },
            { "wheel lfo", s.mwLfoAmt != 0.0f },
            { "aftertouch vowel", s.atVowelAmt != 0.0f },
            { "aftertouch lfo", s.atLfoAmt != 0.0f },
            { "low cut", value (Index::lowCut) > 20.0f },
            { "high cut", value (Index::highCut) < 20000.0f },
            { "stretch", value (Index::formantStretch) != 1.0f },
            { "spread", value (Index::spread) > 0.0f },
            { "air", value (Index::air) > 0.0f },
            { "glide", value (Index::glide) > 0.0f && mode != ChoirSettings::polyMode },
            { "vowel order", s.vowelOrder[0] != 0 || s.vowelOrder[4] != 4 },
        };
        for (const auto& [what, isUsed] : uses)
            if (isUsed)
                used.insert (what);

        formantFilter::FlatValues table;
        sound.formants.getAllFormantParams (table);
        if (! std::equal (std::begin (table), std::end (table), std::begin (factoryTable)))
            used.insert ("edited table");
    }
    EXPECT_EQ (voiceTypes.size(), static_cast<size_t> (formantFilter::numVoiceTypes));
    EXPECT_EQ (modes, (std::set<int> { 1, 2, 9 }));
    // The 15 features listed plus the edited table make 16.
    EXPECT_EQ (used.size(), 16u) << "used: " << ::testing::PrintToString (used);
}

// One render check over every factory sound: the demo phrase at 48 kHz sounds, stays finite,
// keeps the clip lamp dark and its peak under full scale, all lie in a 6 dB loudness band, and no
// two are near-copies (one sound played twice differs by about 0.3 dB in this distance).
TEST (FactorySounds, EachPlaysTheDemoPhraseAudibleUnclippedWithinTheLoudnessBandAndDistinct)
{
    // Every sound must be above -60 dBFS RMS, all must lie within 6 dB of each other, and each
    // pair must be more than 3 dB apart in spectral distance.
    constexpr double silentDb = -60.0;
    constexpr double bandDb = 6.0;
    constexpr double nearCopyDb = 3.0;
    const auto& presets = embeddedFactoryPresets();
    std::vector<factory::Measurement> measurements;
    // quietest starts at 0 dB and loudest at -200 dB, so the first measurement below full scale
    // replaces both.
    double quietest = 0.0, loudest = -200.0;
    juce::String quietestName, loudestName;
    for (const auto& preset : presets)
    {
        SCOPED_TRACE (preset.name.toStdString());
        measurements.push_back (factory::measure (preset.document));
        const auto& m = measurements.back();
        const auto rmsDb = factory::toDecibels (m.rms);
        EXPECT_TRUE (m.finite);
        EXPECT_GT (rmsDb, silentDb);
        EXPECT_LT (m.peak, 1.0f);
        EXPECT_FALSE (m.clipLampLit);
        if (rmsDb < quietest)
            std::tie (quietest, quietestName) = std::make_pair (rmsDb, preset.name);
        if (rmsDb > loudest)
            std::tie (loudest, loudestName) = std::make_pair (rmsDb, preset.name);
    }
    EXPECT_LE (loudest - quietest, bandDb) << loudestName << " at " << loudest << " dBFS, "
                                           << quietestName << " at " << quietest << " dBFS";

    // Every unordered pair once: n(n - 1) / 2 comparisons, 496 for 32 sounds.
    for (size_t a = 0; a < presets.size(); ++a)
        for (size_t b = a + 1; b < presets.size(); ++b)
            EXPECT_GT (factory::spectralDistance (measurements[a], measurements[b]), nearCopyDb)
                << presets[a].name << " / " << presets[b].name;
}

TEST (FactoryInstall, AFreshLibraryGetsEveryPresetProtectedAndRemembersThem)
{
    FactoryFixture f;
    auto library = f.open();
    // The return value counts the presets written, here all three.
    EXPECT_EQ (library->installFactoryPresets (f.factory), 3);
    for (const auto& preset : f.factory)
    {
        EXPECT_TRUE (bytesOf (f.presetFile (preset.name)) == preset.document);
        EXPECT_TRUE (library->isProtected (preset.name));
    }
    // The installed list holds the names in install order, separated by CRLF, with no trailing
    // line break.
    EXPECT_EQ (library->getInstalledFactoryListFile().loadFileAsString(),
               "Bass Choir\r\nAiry Pad\r\nMonk Drone");
    EXPECT_EQ (library->getInstalledFactoryListFile().getParentDirectory(),
               library->getProtectedListFile().getParentDirectory());
    // A protected factory preset is safe from the browser's delete.
    EXPECT_EQ (library->deletePreset ("Airy Pad"), Outcome::refusedProtected);

    // The next editor finds them installed and writes nothing.
    EXPECT_EQ (f.open()->installFactoryPresets (f.factory), 0);
}

TEST (FactoryInstall, AUsersFileOfTheSameNameStaysAndADeletedPresetStaysDeleted)
{
    FactoryFixture f;
    f.presets().createDirectory();
    ASSERT_TRUE (f.presetFile ("Airy Pad").replaceWithText ("mine"));
    auto library = f.open();
    // The user's own Airy Pad file is left alone, unprotected and uncounted, so only two are
    // written.
    EXPECT_EQ (library->installFactoryPresets (f.factory), 2);
    EXPECT_EQ (f.presetFile ("Airy Pad").loadFileAsString(), "mine");
    EXPECT_FALSE (library->isProtected ("Airy Pad"));

    // The user unprotects and deletes one; a later start does not bring it back.
    ASSERT_TRUE (library->toggleProtection ("Monk Drone"));
    // Deleting needs the protection removed first.
    ASSERT_EQ (library->deletePreset ("Monk Drone"), Outcome::done);
    // The installed list still names Monk Drone, so a later start neither counts it nor recreates
    // it.
    EXPECT_EQ (f.open()->installFactoryPresets (f.factory), 0);
    EXPECT_FALSE (f.presetFile ("Monk Drone").exists());
    EXPECT_EQ (f.presetFile ("Airy Pad").loadFileAsString(), "mine");

    // A newer plug-in with one more sound adds only that one.
    auto newer = f.factory;
    newer.push_back (FactoryFixture::sound ("Vowel Lead", 40.0f));
    auto later = f.open();
    // Only the name missing from the installed list is written, and it is protected like the
    // others.
    EXPECT_EQ (later->installFactoryPresets (newer), 1);
    EXPECT_TRUE (bytesOf (f.presetFile ("Vowel Lead")) == newer.back().document);
    EXPECT_FALSE (f.presetFile ("Monk Drone").exists());
    EXPECT_TRUE (later->isProtected ("Vowel Lead"));
}

TEST (FactoryInstall, ListsThatCannotBeReadOrWrittenInstallNothingUntilTheyCan)
{
    for (const bool protectedList : { true, false })
    {
        SCOPED_TRACE (protectedList ? "protected list is a folder" : "installed list is a folder");
        FactoryFixture f;
        auto library = f.open();
        const auto list = protectedList ? library->getProtectedListFile()
                                        : library->getInstalledFactoryListFile();
        // With either list file replaced by a folder, nothing is installed; once the folder is
        // gone, all three go in.
        ASSERT_TRUE (list.createDirectory());
        EXPECT_EQ (library->installFactoryPresets (f.factory), 0);
        EXPECT_EQ (library->listPresets().size(), 0);
        ASSERT_TRUE (list.deleteRecursively());
        EXPECT_EQ (library->installFactoryPresets (f.factory), 3);
    }

    FactoryFixture f;
    auto library = f.open();
    {
        // The protected list cannot be written: nothing is installed, nothing is remembered.
        FailingStep failing (files::Step::rename);
        EXPECT_EQ (library->installFactoryPresets (f.factory), 0);
    }
    EXPECT_EQ (library->listPresets().size(), 0);
    EXPECT_FALSE (library->getInstalledFactoryListFile().exists());
    EXPECT_TRUE (library->getProtectedPresetNames().isEmpty());
    // With nothing remembered, the next attempt installs all three.
    EXPECT_EQ (library->installFactoryPresets (f.factory), 3);
}

TEST (FactoryRestore, PutsBackEveryFactoryPresetAsShippedAndTouchesNoOther)
{
    FactoryFixture f;
    auto library = f.open();
    ASSERT_EQ (library->installFactoryPresets (f.factory), 3);
    ASSERT_TRUE (library->toggleProtection ("Monk Drone"));
    ASSERT_EQ (library->deletePreset ("Monk Drone"), Outcome::done);
    ASSERT_TRUE (library->toggleProtection ("Airy Pad"));
    ASSERT_TRUE (f.presetFile ("Airy Pad").replaceWithText ("edited"));
    ASSERT_TRUE (f.presetFile ("My Sound").replaceWithText ("mine"));

    // Monk Drone is gone, so two of the three files remain, and the edited Airy Pad still counts.
    EXPECT_EQ (library->countFactoryPresetFiles (f.factory), 2);
    // Restore rewrites every factory file, recreates deleted ones and protects them all, leaving
    // My Sound untouched.
    EXPECT_EQ (library->restoreFactoryPresets (f.factory), Outcome::done);
    for (const auto& preset : f.factory)
    {
        EXPECT_TRUE (bytesOf (f.presetFile (preset.name)) == preset.document);
        EXPECT_TRUE (library->isProtected (preset.name));
    }
    EXPECT_EQ (f.presetFile ("My Sound").loadFileAsString(), "mine");
    EXPECT_FALSE (library->isProtected ("My Sound"));
    // Restored presets are installed ones: the next start adds nothing.
    EXPECT_EQ (f.open()->installFactoryPresets (f.factory), 0);

    // A restore that cannot write says so and leaves the files as they were.
    ASSERT_TRUE (library->toggleProtection ("Bass Choir"));
    ASSERT_EQ (library->deletePreset ("Bass Choir"), Outcome::done);
    {
        FailingStep failing (files::Step::rename);
        // With renames failing, the restore reports failed, and the deleted Bass Choir stays
        // deleted and unprotected.
        EXPECT_EQ (library->restoreFactoryPresets (f.factory), Outcome::failed);
    }
    EXPECT_FALSE (f.presetFile ("Bass Choir").exists());
    EXPECT_FALSE (library->isProtected ("Bass Choir"));
}

TEST (FactoryFiles, Lv2PresetsCarryEachNameEscapedAndTheWholeDocument)
{
    const auto presets = embeddedFactoryPresets();
    const juce::String uri ("urn:zqv:vozoz");
    // Subjects are the uri plus :factory and a number starting at 1. Each carries its state under
    // the key as base64 text in quotes.
    const auto turtle = factory::lv2PresetsTurtle (presets, uri);
    for (size_t i = 0; i < presets.size(); ++i)
    {
        SCOPED_TRACE (presets[i].name.toStdString());
        EXPECT_TRUE (turtle.contains ("rdfs:label \"" + presets[i].name + "\""));
        // The state as JUCE's wrapper reads it back: the text after the key, decoded.
        const auto subject = "<urn:zqv:vozoz:factory" + juce::String (i + 1) + ">";
        // Cuts the Turtle down to this preset's statement, then to the quoted text after its state
        // key.
        const auto statement = turtle.fromFirstOccurrenceOf (subject + "\n", false, false);
        const auto text =
            statement
                .fromFirstOccurrenceOf ("<" + factory::lv2StateKey (uri) + "> \"", false, false)
                .upToFirstOccurrenceOf ("\"", false, false);
        juce::MemoryBlock decoded;
        ASSERT_TRUE (decoded.fromBase64Encoding (text));
        EXPECT_TRUE (decoded == presets[i].document);
    }

    // Names that Turtle would misread come out escaped.
    const std::pair<const char*, const char*> cases[] = {
        { "Plain Pad", "Plain Pad" },       { "Say \"Ah\"", "Say \\\"Ah\\\"" },
        { "Back\\Slash", "Back\\\\Slash" }, { "Line\nBreak\tTab", "Line\\nBreak\\tTab" },
        { "Bell\x07", "Bell\\u0007" },
    };
    for (const auto& [name, escaped] : cases)
        EXPECT_EQ (factory::escapeTurtleString (name), juce::String (escaped)) << name;
}

TEST (FactoryFiles, Vst3PresetFilesHoldTheDocumentAsTheComponentState)
{
    for (const auto& preset : embeddedFactoryPresets())
    {
        const auto file = factory::vst3PresetFile (preset.document);
        // A VST3 preset begins with the four-byte VST3 tag, and the 32-character component class
        // ID sits at offset 8.
        ASSERT_EQ (std::memcmp (file.getData(), "VST3", 4), 0);
        EXPECT_EQ (std::memcmp (static_cast<const char*> (file.getData()) + 8,
                                factory::vst3ComponentClassId, 32),
                   0);
        const auto document = factory::documentOfVst3Preset (file);
        ASSERT_TRUE (document.has_value()) << preset.name;
        EXPECT_TRUE (*document == preset.document);
    }
    // Another plug-in's preset is not ours.
    auto other = factory::vst3PresetFile (embeddedFactoryPresets()[0].document);
    // Changing the first character of the class ID makes the file another component's, and
    // documentOfVst3Preset refuses it.
    static_cast<char*> (other.getData())[8] = '0';
    EXPECT_FALSE (factory::documentOfVst3Preset (other).has_value());
}
