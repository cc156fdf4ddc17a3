/*
 * Reads and writes the editor zoom as a "zoom N" line in a text file beside the presets folder.
 * Reading passes maxFileBytes to the regular-file reader and falls back to defaultZoom on any
 * outcome but ok or on a value outside zoomSteps; writing takes only steps, makes the folder if
 * missing and replaces the whole file.
 */
#include "UserSettings.h"

#include "SafeFile.h"

#include <algorithm>

namespace
{
constexpr const char* fileName = "Settings.txt";
constexpr const char* zoomKey = "zoom";
} // namespace

namespace usersettings
{
juce::File fileBeside (const juce::File& presetsFolder)
{
    return presetsFolder.getSiblingFile (fileName);
}

bool isZoomStep (int percent) noexcept
{
    return std::find (zoomSteps.begin(), zoomSteps.end(), percent) != zoomSteps.end();
}

int zoomStepFrom (int percent, int direction) noexcept
{
    if (direction > 0)
    {
        // Needs zoomSteps sorted. upper_bound gives the first step above: 125 goes to 150, 130 to
        // 150, and 300 stays 300.
        const auto next = std::upper_bound (zoomSteps.begin(), zoomSteps.end(), percent);
        return next != zoomSteps.end() ? *next : zoomSteps.back();
    }
    if (direction < 0)
    {
        // lower_bound gives the first step not below, so the one before it is smaller: 125 goes to
        // 100, 130 to 125, and 100 stays 100.
        const auto next = std::lower_bound (zoomSteps.begin(), zoomSteps.end(), percent);
        return next != zoomSteps.begin() ? *std::prev (next) : zoomSteps.front();
    }
    return percent;
}

int readZoom (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (files::readRegularFile (file, maxFileBytes, bytes) != files::ReadOutcome::ok)
        return defaultZoom;

    // One "key value" pair a line; unknown keys are skipped, so later settings can join.
    juce::StringArray lines;
    lines.addLines (bytes.toString());
    for (const auto& untrimmed : lines)
    {
        const auto line = untrimmed.trim();
        const auto key = line.upToFirstOccurrenceOf (" ", false, false).trim();
        const auto value = line.fromFirstOccurrenceOf (" ", false, false).trim();
        // Digits only and at most three keep the number short: "150" passes, "-5" and "1000" do
        // not.
        if (key == zoomKey && value.containsOnly ("0123456789") && value.length() <= 3 &&
            value.isNotEmpty())
        {
            const auto percent = value.getIntValue();
            return isZoomStep (percent) ? percent : defaultZoom;
        }
    }
    return defaultZoom;
}

bool writeZoom (const juce::File& file, int percent, juce::String& error)
{
    if (! isZoomStep (percent))
    {
        error = "not a zoom step";
        return false;
    }
    if (const auto folder = file.getParentDirectory(); ! folder.isDirectory())
    {
        if (const auto made = folder.createDirectory(); made.failed())
        {
            error = made.getErrorMessage();
            return false;
        }
    }
    return files::replaceWithText (
        file, juce::String (zoomKey) + " " + juce::String (percent) + "\n", error);
}
} // namespace usersettings
