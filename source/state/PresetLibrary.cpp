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

bool PresetLibrary::readProtectedPresetNames()
{
    juce::MemoryBlock bytes;
    const auto read = files::readRegularFile (getProtectedListFile(), maxProtectedListBytes, bytes);
    if (read != files::ReadOutcome::ok && read != files::ReadOutcome::missing)
        return false;

    protectedPresetNames.clear();
    juce::StringArray lines;
    // As a text file is read anywhere: a byte-order mark, or UTF-16, is understood.
    lines.addLines (
        juce::String::createStringFromData (bytes.getData(), static_cast<int> (bytes.getSize())));
    for (const auto& line : lines)
    {
        const auto name = line.trim();
        if (name.isNotEmpty())
            protectedPresetNames.addIfNotAlreadyThere (name);
    }
    return true;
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
