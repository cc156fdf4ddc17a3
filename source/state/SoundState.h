#pragma once

#include "engine/ChoirSettings.h"
#include "engine/FormantsTable.h"
#include "engine/ParameterSet.h"
#include "state/SungWords.h"

#include <juce_core/juce_core.h>

namespace state
{
/** Name of the preset the sound was last loaded from or saved to. Hosts may save and restore
    state on a thread of their own while the editor changes the name, so it is guarded (never by
    the audio thread, which does not touch it). */
class PresetName
{
public:
    juce::String get() const
    {
        const juce::ScopedLock lock (guard);
        return name;
    }

    void set (const juce::String& newName)
    {
        const juce::ScopedLock lock (guard);
        name = newName;
    }

private:
    juce::String name;
    juce::CriticalSection guard;
};

/** The parts of one instance that make up its sound, as the state document and the preset
    library see them: the host parameters, the plain settings, the formant table, the flags
    (restored state, and the requests a save or a preset load makes of the renderer) and the
    preset name. The processor owns all of it and hands out this view. */
struct SoundState
{
    const params::ParameterSet& parameters;
    ChoirSettings& settings;
    formantFilter& formants;
    EngineFlags& flags;
    PresetName& presetName;
    /** The sung words, when the sound has them. */
    SungWords* words = nullptr;
};
} // namespace state
