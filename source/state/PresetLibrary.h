#pragma once

#include "FactorySounds.h"
#include "InitialState.h"
#include "SoundState.h"

#include <functional>
#include <juce_core/juce_core.h>

/** The preset library: one state document per ".choir" file in the user's presets folder, a list
    of protected names beside it, and the name the current sound came from. The preset bar and
    its dialogs drive these operations; they run on the message thread. */
class PresetLibrary
{
public:
    static constexpr const char* presetFileExtension = ".choir";
    static constexpr const char* initPresetName = state::initialPresetName;
    static constexpr const char* protectedListFileName = "ProtectedPresets.txt";
    /** The factory presets the library has installed, one name a line, beside the protected
        list: a factory preset the user deleted is not installed again. */
    static constexpr const char* installedFactoryListFileName = "InstalledFactoryPresets.txt";
    /** Characters the Save dialog does not let into a name. */
    static constexpr const char* disallowedNameCharacters = "/\\:*?\"<>|.";
    static constexpr int maxLabelLength = 20;
    /** A document is about 11 KB; a file much larger is no preset and is not read. */
    static constexpr juce::int64 maxDocumentBytes = 1 << 24;

    /** What an operation did. */
    enum class Outcome
    {
        done,
        nothingToDo,      // empty name, or a rename to the same name
        refusedProtected, // the name is protected
        refusedTaken,     // a preset of that name exists
        refusedBadName,   // the name would leave the presets folder
        notAPreset,       // an imported file is readable but holds no state document
        failed            // the file could not be read, written, moved or deleted
    };

    /** The library in the user's application data folder. */
    static juce::File defaultPresetsFolder();

    /** Opens the library for a sound and starts up (reads the protected list, takes the current
        name from a restored state or applies the initial document). The plug-in passes its
        embedded initial document; Initialize applies it again. */
    PresetLibrary (state::SoundState sound, juce::MemoryBlock initialDocument,
                   juce::File presetsFolder = defaultPresetsFolder());

    /** The presets folder, created (parents included) if it does not exist. */
    juce::File getPresetsFolder() const;

    /** The file of a preset name, or an invalid File when the name could reach outside the
        presets folder (names can come from outside: a state document, an imported file). */
    juce::File getPresetFile (const juce::String& name) const;
    juce::File getProtectedListFile() const;
    juce::File getInstalledFactoryListFile() const;

    /** True when a name stays a plain file name inside the presets folder. */
    static bool isSafeName (const juce::String& name);

    /** Names of the presets in the folder, sorted without regard to case. */
    juce::StringArray listPresets() const;

    /** Releases the voices and loads a listed preset; false when its file cannot be read. */
    bool loadPreset (const juce::String& name);
    Outcome savePreset (const juce::String& nameText);
    Outcome renamePreset (const juce::String& oldName, const juce::String& newNameText);
    /** Deletes a preset unless it is protected. When the file system refuses, the preset and
        the current name stay and the answer is `failed`; a file already gone counts as done. */
    Outcome deletePreset (const juce::String& name);
    /** Protects or unprotects a name and rewrites the protected list. When the list cannot be
        written, the names go back to what the file on disk holds and the answer is false. */
    bool toggleProtection (const juce::String& name);
    void initializePreset();
    /** Loads a file from anywhere as the current sound. A file that cannot be read (`failed`)
        or is not a state document (`notAPreset`) changes nothing, the voices included. */
    Outcome importPreset (const juce::File& file);
    /** Writes the current sound to a file, with the preset extension; false if the write failed,
        in which case any file already there is left as it was. */
    bool exportPreset (const juce::File& file) const;

    bool isProtected (const juce::String& name) const
    {
        return protectedPresetNames.contains (name);
    }
    /** Rewrites the protected list file; false (the file unchanged) when it cannot. */
    bool saveProtectedPresetNames() const;

    /** Installs the factory presets this library has never installed: each is written and
        protected unless a file of its name is there (a user's own file is never replaced), and
        every one is remembered in the installed list. Returns how many were written; nothing is
        written when the protected list or the installed list cannot be read or the protected
        list cannot be written, so that a later start tries again. */
    int installFactoryPresets (const std::vector<state::FactoryPreset>& presets);

    /** How many existing files restoring the factory presets would replace. */
    int countFactoryPresetFiles (const std::vector<state::FactoryPreset>& presets) const;

    /** Writes every factory preset as shipped, over any file of its name, protects them and
        records them as installed; presets of other names are not touched. `failed` when a file
        or a list could not be written (the files written stay). */
    Outcome restoreFactoryPresets (const std::vector<state::FactoryPreset>& presets);

    const juce::String& getCurrentPresetName() const noexcept { return currentPresetName; }
    bool isImported() const noexcept { return isImportedPreset; }
    const juce::StringArray& getProtectedPresetNames() const noexcept
    {
        return protectedPresetNames;
    }

    /** The preset bar's label: the name in quotes, cut to 20 characters with "..." after. */
    juce::String getLabelText() const;
    static juce::String labelTextFor (const juce::String& name);

    /** True when bytes are a state document of this plug-in. */
    static bool isPresetDocument (const juce::MemoryBlock& bytes);

    /** Called after a preset has been applied to the sound. */
    std::function<void()> onPresetApplied;
    /** Called whenever the label text may have changed. */
    std::function<void()> onLabelChanged;

private:
    void startUp();
    /** False, and the names unchanged, when the list file is there but cannot be read. */
    bool readProtectedPresetNames();
    /** The names in the installed list; false when it is there but cannot be read. */
    bool readInstalledFactoryNames (juce::StringArray& names) const;
    bool writeInstalledFactoryNames (const juce::StringArray& names) const;
    void adoptName (const juce::String& name);
    void clearName();
    void presetApplied();
    bool applyFile (const juce::File& file);
    void applyDocument (const juce::MemoryBlock& document);
    juce::MemoryBlock currentDocument() const;

    state::SoundState sound;
    juce::MemoryBlock initialDocument;
    juce::File folder;
    juce::String currentPresetName;
    bool isImportedPreset = false;
    juce::StringArray protectedPresetNames;

    // The browser holds a weak reference: it may outlive the bar that owns the library.
    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetLibrary)
};
