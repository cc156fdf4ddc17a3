/*
 * Gives a test its own root folder in the temporary directory, a processor, and a way to open a
 * PresetLibrary over that root's presets folder, seeded with the initial document read from the
 * sources. Preset files come from a second processor, so files on disk can differ in attack while
 * the test's processor keeps its own sound.
 */
#pragma once

#include "processor/Kivo_ChoirAudioProcessor.h"
#include "state/PresetLibrary.h"
#include "support/InitialDocument.h"
#include "support/TemporaryPresets.h"

#include <memory>

/** A processor and a preset library in a temporary folder: tests never touch the user's
    presets. */
struct LibraryFolder
{
    explicit LibraryFolder (const char* prefix = "vozoz-presets")
        : root (juce::File::createTempFile (prefix))
    {
        /* The name from createTempFile becomes a folder here; the presets folder below it is made
           only when a preset is written. */
        root.createDirectory();
    }
    /* Deletes the whole root, presets included. Copying is deleted so that two objects never
       remove the same folder. */
    ~LibraryFolder() { root.deleteRecursively(); }
    LibraryFolder (const LibraryFolder&) = delete;
    LibraryFolder& operator= (const LibraryFolder&) = delete;

    /* Each call makes a new library over the same folder and this processor's sound state, so
       files written since the last call are on disk when it opens. */
    std::unique_ptr<PresetLibrary> open()
    {
        return std::make_unique<PresetLibrary> (processor.getSoundState(),
                                                initialDocumentFromSources(), presets());
    }
    juce::File presets() const { return temporarypresets::folderIn (root); }
    juce::File presetFile (const juce::String& name) const
    {
        return temporarypresets::fileIn (presets(), name);
    }

    void setAttack (float ms)
    {
        auto& attack = processor.getParameterAt (params::Index::attack);
        attack.setValueNotifyingHost (attack.convertTo0to1 (ms));
    }

    /** Writes a preset file whose sound differs by its attack, as if saved earlier. */
    void writePreset (const juce::String& name, float attackMs)
    {
        /* A separate processor, so writing the file leaves this object's processor and its attack
           untouched. */
        Kivo_ChoirAudioProcessor other;
        auto& attack = other.getParameterAt (params::Index::attack);
        attack.setValueNotifyingHost (attack.convertTo0to1 (attackMs));
        temporarypresets::write (other, presets(), name);
    }

    juce::File root;
    Kivo_ChoirAudioProcessor processor;
};
