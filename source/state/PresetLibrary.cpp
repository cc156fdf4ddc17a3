#include "PresetLibrary.h"

#include "SafeFile.h"
#include "StateDocument.h"

#include <filesystem>

namespace
{
constexpr const char* ellipsis = "...";
/** The protected list holds names of presets; a file far larger is not that list. */
constexpr juce::int64 maxProtectedListBytes = 1 << 20;

bool sameFile (const juce::File& a, const juce::File& b)
{
    std::error_code error;
    return std::filesystem::equivalent (a.getFullPathName().toStdString(),
                                        b.getFullPathName().toStdString(), error);
}
} // namespace

juce::File PresetLibrary::defaultPresetsFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("Application Support")
        .getChildFile ("ZQV")
        .getChildFile ("Vozoz")
        .getChildFile ("Presets");
}

PresetLibrary::PresetLibrary (state::SoundState soundState, juce::MemoryBlock initial,
                              juce::File presetsFolder)
    : sound (soundState)
    , initialDocument (std::move (initial))
    , folder (std::move (presetsFolder))
{
    startUp();
}

juce::File PresetLibrary::getPresetsFolder() const
{
    if (! folder.isDirectory())
        folder.createDirectory();
    return folder;
}

bool PresetLibrary::isSafeName (const juce::String& name)
{
    if (name.trim().isEmpty() || name == "." || name == "..")
        return false;
    for (const auto c : name)
        if (c == '/' || c == '\\' || c == ':' || c < 0x20 || c == 0x7f)
            return false;
    return true;
}

juce::File PresetLibrary::getPresetFile (const juce::String& name) const
{
    if (! isSafeName (name))
        return {};
    const auto presets = getPresetsFolder();
    const auto file = presets.getChildFile (name + presetFileExtension);
    return file.getParentDirectory() == presets ? file : juce::File();
}

juce::File PresetLibrary::getProtectedListFile() const
{
    return getPresetsFolder().getParentDirectory().getChildFile (protectedListFileName);
}

juce::File PresetLibrary::getInstalledFactoryListFile() const
{
    return getPresetsFolder().getParentDirectory().getChildFile (installedFactoryListFileName);
}

juce::StringArray PresetLibrary::listPresets() const
{
    juce::StringArray names;
    // Only regular files (after following links): a FIFO or a link to a device under a preset's
    // name would hang or exhaust whoever reads it.
    for (const auto& file : getPresetsFolder().findChildFiles (
             juce::File::findFiles, false, juce::String ("*") + presetFileExtension))
        if (files::isRegularFile (file))
            names.add (file.getFileNameWithoutExtension());
    names.sort (true);
    return names;
}

juce::String PresetLibrary::labelTextFor (const juce::String& name)
{
    if (name.isEmpty())
        return {};
    const auto quoted = "\"" + name + "\"";
    return quoted.length() > maxLabelLength ? quoted.substring (0, maxLabelLength) + ellipsis
                                            : quoted;
}

juce::String PresetLibrary::getLabelText() const
{
    return labelTextFor (currentPresetName);
}

void PresetLibrary::adoptName (const juce::String& name)
{
    currentPresetName = name;
    isImportedPreset = false;
    sound.presetName.set (name);
    if (onLabelChanged)
        onLabelChanged();
}

void PresetLibrary::clearName()
{
    adoptName ({});
}

void PresetLibrary::presetApplied()
{
    if (onPresetApplied)
        onPresetApplied();
}

bool PresetLibrary::applyFile (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (files::readRegularFile (file, maxDocumentBytes, bytes) != files::ReadOutcome::ok)
        return false;
    applyDocument (bytes);
    return true;
}

void PresetLibrary::applyDocument (const juce::MemoryBlock& document)
{
    state::load (sound, document.getData(), static_cast<int> (document.getSize()));
}

juce::MemoryBlock PresetLibrary::currentDocument() const
{
    juce::MemoryBlock document;
    state::save (sound, document);
    return document;
}

void PresetLibrary::startUp()
{
    readProtectedPresetNames();

    if (sound.flags.isStateRestored.load())
    {
        const auto restored = sound.presetName.get();
        if (restored.isNotEmpty())
        {
            currentPresetName = restored;
            isImportedPreset = false;
            if (onLabelChanged)
                onLabelChanged();
        }
        return;
    }

    initializePreset();
    adoptName (initPresetName);
}

bool PresetLibrary::loadPreset (const juce::String& name)
{
    sound.flags.requestReleaseAll();
    if (! applyFile (getPresetFile (name)))
        return false;
    adoptName (name);
    presetApplied();
    return true;
}

PresetLibrary::Outcome PresetLibrary::savePreset (const juce::String& nameText)
{
    const auto name = nameText.trim();
    if (name.isEmpty())
        return Outcome::nothingToDo;
    if (isProtected (name))
        return Outcome::refusedProtected;

    const auto file = getPresetFile (name);
    if (file == juce::File())
        return Outcome::refusedBadName;
    if ((name != currentPresetName || isImportedPreset) && file.existsAsFile())
        return Outcome::refusedTaken;

    // The state is taken before the name is adopted, so the file keeps the previous name.
    // A write that fails (a full disk, a folder in the way) leaves any earlier file as it was
    // and the name unchanged, and says so.
    const auto document = currentDocument();
    juce::String error;
    if (! files::replaceWithData (file, document.getData(), document.getSize(), error))
        return Outcome::failed;
    adoptName (name);
    presetApplied();
    return Outcome::done;
}

PresetLibrary::Outcome PresetLibrary::renamePreset (const juce::String& oldName,
                                                    const juce::String& newNameText)
{
    const auto name = newNameText.trim();
    if (name.isEmpty() || name == oldName)
        return Outcome::nothingToDo;

    const auto source = getPresetFile (oldName);
    const auto target = getPresetFile (name);
    if (source == juce::File() || target == juce::File())
        return Outcome::refusedBadName;

    if (! name.equalsIgnoreCase (oldName))
    {
        if (isProtected (name))
            return Outcome::refusedProtected;
        if (target.existsAsFile())
            return Outcome::refusedTaken;
    }
    else if (target.existsAsFile() && ! sameFile (source, target))
    {
        // Only the letter case differs, but on a case-sensitive file system that is another
        // preset: moving onto it would delete it.
        return Outcome::refusedTaken;
    }

    if (! source.moveFileTo (target))
        return Outcome::failed;
    if (currentPresetName == oldName)
        adoptName (name);
    return Outcome::done;
}

PresetLibrary::Outcome PresetLibrary::deletePreset (const juce::String& name)
{
    if (isProtected (name))
        return Outcome::refusedProtected;

    const auto file = getPresetFile (name);
    if (file == juce::File())
        return Outcome::refusedBadName;
    // Only ever a preset file: a folder of that name is not ours to remove.
    if (file.isDirectory() || ! file.deleteFile())
        return Outcome::failed;
    if (currentPresetName == name)
        clearName();
    return Outcome::done;
}

bool PresetLibrary::toggleProtection (const juce::String& name)
{
    const auto before = protectedPresetNames;
    if (isProtected (name))
        protectedPresetNames.removeString (name);
    else
        protectedPresetNames.add (name);
    if (saveProtectedPresetNames())
        return true;

    // The list on disk is what protects: the names in memory must never promise more or less.
    if (! readProtectedPresetNames())
        protectedPresetNames = before;
    return false;
}

bool PresetLibrary::saveProtectedPresetNames() const
{
    juce::String error;
    return files::replaceWithText (getProtectedListFile(),
                                   protectedPresetNames.joinIntoString ("\r\n"), error);
}

namespace
{
/** Reads a list of names, one a line, trimmed, without blank lines or repeats; false when the
    file is there but cannot be read. */
bool readNameList (const juce::File& file, juce::StringArray& names)
{
    juce::MemoryBlock bytes;
    const auto read = files::readRegularFile (file, maxProtectedListBytes, bytes);
    if (read != files::ReadOutcome::ok && read != files::ReadOutcome::missing)
        return false;

    names.clear();
    juce::StringArray lines;
    // As a text file is read anywhere: a byte-order mark, or UTF-16, is understood.
    lines.addLines (
        juce::String::createStringFromData (bytes.getData(), static_cast<int> (bytes.getSize())));
    for (const auto& line : lines)
    {
        const auto name = line.trim();
        if (name.isNotEmpty())
            names.addIfNotAlreadyThere (name);
    }
    return true;
}
} // namespace

bool PresetLibrary::readProtectedPresetNames()
{
    juce::StringArray names;
    if (! readNameList (getProtectedListFile(), names))
        return false;
    protectedPresetNames = names;
    return true;
}

bool PresetLibrary::readInstalledFactoryNames (juce::StringArray& names) const
{
    return readNameList (getInstalledFactoryListFile(), names);
}

bool PresetLibrary::writeInstalledFactoryNames (const juce::StringArray& names) const
{
    juce::String error;
    return files::replaceWithText (getInstalledFactoryListFile(), names.joinIntoString ("\r\n"),
                                   error);
}

int PresetLibrary::installFactoryPresets (const std::vector<state::FactoryPreset>& presets)
{
    juce::StringArray installed;
    // Without the lists as they are on disk, a deleted preset could come back or a protection
    // be lost: install nothing this time.
    if (! readInstalledFactoryNames (installed) || ! readProtectedPresetNames())
        return 0;

    std::vector<const state::FactoryPreset*> toWrite;
    auto newlyProtected = protectedPresetNames;
    auto newlyInstalled = installed;
    for (const auto& preset : presets)
    {
        if (installed.contains (preset.name))
            continue;
        const auto file = getPresetFile (preset.name);
        if (file == juce::File())
            continue;
        newlyInstalled.add (preset.name);
        // A file of that name is the user's: it stays, unprotected, and this factory preset
        // counts as offered (Restore brings it back over the file).
        if (file.exists())
            continue;
        toWrite.push_back (&preset);
        newlyProtected.addIfNotAlreadyThere (preset.name);
    }
    if (newlyInstalled.size() == installed.size())
        return 0;

    // Protected before written: a preset that is there is never unprotected.
    const auto before = protectedPresetNames;
    protectedPresetNames = newlyProtected;
    if (! saveProtectedPresetNames())
    {
        protectedPresetNames = before;
        return 0;
    }

    int written = 0;
    for (const auto* preset : toWrite)
    {
        juce::String error;
        if (files::replaceWithData (getPresetFile (preset->name), preset->document.getData(),
                                    preset->document.getSize(), error))
            ++written;
        else
            newlyInstalled.removeString (preset->name); // tried again at the next start
    }
    writeInstalledFactoryNames (newlyInstalled);
    return written;
}

int PresetLibrary::countFactoryPresetFiles (const std::vector<state::FactoryPreset>& presets) const
{
    int count = 0;
    for (const auto& preset : presets)
        if (const auto file = getPresetFile (preset.name); file != juce::File() && file.exists())
            ++count;
    return count;
}

PresetLibrary::Outcome
PresetLibrary::restoreFactoryPresets (const std::vector<state::FactoryPreset>& presets)
{
    juce::StringArray installed;
    readInstalledFactoryNames (installed);
    readProtectedPresetNames();

    bool allWritten = true;
    for (const auto& preset : presets)
    {
        const auto file = getPresetFile (preset.name);
        juce::String error;
        if (file == juce::File() || file.isDirectory() ||
            ! files::replaceWithData (file, preset.document.getData(), preset.document.getSize(),
                                      error))
        {
            allWritten = false;
            continue;
        }
        protectedPresetNames.addIfNotAlreadyThere (preset.name);
        installed.addIfNotAlreadyThere (preset.name);
    }
    const auto listsWritten = saveProtectedPresetNames() && writeInstalledFactoryNames (installed);
    if (! listsWritten)
        readProtectedPresetNames(); // the names in memory follow the file on disk
    return allWritten && listsWritten ? Outcome::done : Outcome::failed;
}

void PresetLibrary::initializePreset()
{
    applyDocument (initialDocument);
    clearName();
    presetApplied();
}

bool PresetLibrary::isPresetDocument (const juce::MemoryBlock& bytes)
{
    const auto xml = state::unwrap (bytes.getData(), static_cast<int> (bytes.getSize()));
    return xml != nullptr && xml->hasTagName (state::rootType);
}

PresetLibrary::Outcome PresetLibrary::importPreset (const juce::File& file)
{
    juce::MemoryBlock bytes;
    switch (files::readRegularFile (file, maxDocumentBytes, bytes))
    {
        case files::ReadOutcome::ok:
            break;
        case files::ReadOutcome::tooLarge:
            return Outcome::notAPreset; // never read a file this size whole
        case files::ReadOutcome::missing:
        case files::ReadOutcome::notARegularFile:
        case files::ReadOutcome::failed:
            return Outcome::failed;
    }
    if (! isPresetDocument (bytes))
        return Outcome::notAPreset;

    sound.flags.requestReleaseAll();
    applyDocument (bytes);
    adoptName (file.getFileNameWithoutExtension());
    isImportedPreset = true;
    presetApplied();
    return Outcome::done;
}

bool PresetLibrary::exportPreset (const juce::File& file) const
{
    if (file == juce::File())
        return false;
    const auto document = currentDocument();
    juce::String error;
    return files::replaceWithData (file.withFileExtension (presetFileExtension), document.getData(),
                                   document.getSize(), error);
}
