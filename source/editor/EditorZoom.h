#pragma once

#include "look/ZoomHolder.h"

#include <vector>

/** The editor's zoom: one factor for the window and everything it opens, chosen from fixed
    steps (`usersettings::zoomSteps`). */
namespace editorzoom
{
/** The steps at which a window of `designSize` fits inside `usableArea`; all of them when the
    area is unknown (empty). 100 % is always offered. */
std::vector<int> stepsThatFit (juce::Point<int> designSize, juce::Rectangle<int> usableArea);

/** The zoom a key press asks for from `current`: Ctrl + "=" (or "+") one step up, Ctrl + "-"
    one step down, Ctrl + "0" 100 %; 0 when the key is none of these. */
int stepForKey (const juce::KeyPress& key, int current) noexcept;

/** The "Zoom" submenu: each step in `offered`, `current` ticked; item ids are the percent. */
juce::PopupMenu makeMenu (const std::vector<int>& offered, int current);

} // namespace editorzoom
