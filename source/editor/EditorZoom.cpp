/*
 * Works out which zoom steps fit the screen, maps keyboard shortcuts to a zoom step and builds the
 * zoom menu. All three work in whole percent taken from usersettings::zoomSteps. Menu item ids
 * equal the percent, so the id a menu returns is the zoom to apply.
 */
#include "EditorZoom.h"

#include "state/UserSettings.h"

namespace editorzoom
{
using zoomholder::scaled;

std::vector<int> stepsThatFit (juce::Point<int> designSize, juce::Rectangle<int> usableArea)
{
    std::vector<int> steps;
    for (const auto percent : usersettings::zoomSteps)
    {
        // A step fits only when both scaled dimensions lie within the area. An empty area counts
        // as fitting, so every step passes.
        const auto fits =
            usableArea.isEmpty() || (scaled (designSize.x, percent) <= usableArea.getWidth() &&
                                     scaled (designSize.y, percent) <= usableArea.getHeight());
        // The default zoom is kept even when it does not fit.
        if (fits || percent == usersettings::defaultZoom)
            steps.push_back (percent);
    }
    return steps;
}

int stepForKey (const juce::KeyPress& key, int current) noexcept
{
    const auto mods = key.getModifiers();
    // Shift is not checked, so shifted characters such as '+' still count. A result of 0 means "no
    // zoom key".
    if (! mods.isCtrlDown() || mods.isAltDown())
        return 0;
    switch (key.getTextCharacter())
    {
        case '=':
        case '+':
            return usersettings::zoomStepFrom (current, +1);
        case '-':
        case '_':
            return usersettings::zoomStepFrom (current, -1);
        case '0':
            return usersettings::defaultZoom;
        default:
            break;
    }
    // Without a text character (some hosts send Ctrl combinations bare), by key code.
    switch (key.getKeyCode())
    {
        // This fallback has no '_' case, unlike the text-character switch above.
        case '=':
        case '+':
            return usersettings::zoomStepFrom (current, +1);
        case '-':
            return usersettings::zoomStepFrom (current, -1);
        case '0':
            return usersettings::defaultZoom;
        default:
            return 0;
    }
}

juce::PopupMenu makeMenu (const std::vector<int>& offered, int current)
{
    juce::PopupMenu menu;
    for (const auto percent : offered)
        menu.addItem (percent, juce::String (percent) + " %", true, percent == current);
    return menu;
}

} // namespace editorzoom
