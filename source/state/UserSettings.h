#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** The musician's own settings that belong to no sound: a small text file beside the presets
    folder, never part of the state document. Today it holds the editor's zoom, the default for
    each new editor. */
namespace usersettings
{
/** The editor's sizes, in percent of its designed size. */
inline constexpr std::array<int, 7> zoomSteps { 100, 125, 150, 175, 200, 250, 300 };
inline constexpr int defaultZoom = 100;
/** A settings file larger than this is not ours. */
inline constexpr juce::int64 maxFileBytes = 4096;

/** The settings file that sits beside `presetsFolder`. */
juce::File fileBeside (const juce::File& presetsFolder);

bool isZoomStep (int percent) noexcept;

/** The step `direction` steps (+1 bigger, -1 smaller) from `percent`, held at the ends; from a
    value between steps, the nearest step in that direction. */
int zoomStepFrom (int percent, int direction) noexcept;

/** The zoom the file holds; `defaultZoom` when it is missing, damaged, not a regular file or
    names no step. */
int readZoom (const juce::File& file);

/** Writes the zoom, all or nothing, keeping nothing else; false with the reason in `error`
    (an unwritable folder, a full disk). */
bool writeZoom (const juce::File& file, int percent, juce::String& error);
} // namespace usersettings
