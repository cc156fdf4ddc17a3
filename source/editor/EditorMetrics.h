#pragma once

#include <juce_graphics/juce_graphics.h>

/** The main window's measurements and colours, shared by its sections. */
namespace editor
{
/** The main area between the two fold-out panels. */
inline constexpr int mainWidth = 770;
/** Each fold-out panel adds this much width. */
inline constexpr int panelWidth = 110;
inline constexpr int windowHeight = 360;
/** How often the window pulls the processor's state into its controls. */
inline constexpr int refreshIntervalMs = 33;

/** The window's width for the panels that are open. */
constexpr int windowWidth (bool modPanelOpen, bool detunePanelOpen) noexcept
{
    return mainWidth + (modPanelOpen ? panelWidth : 0) + (detunePanelOpen ? panelWidth : 0);
}

/** How far the main area and the detune panel move right: the width of the open left panel. */
constexpr int panelShift (bool modPanelOpen) noexcept
{
    return modPanelOpen ? panelWidth : 0;
}

// Knob controls.
inline constexpr int textBoxWidth = 80;
inline constexpr int textBoxHeight = 22;

namespace colours
{
inline constexpr juce::uint32 windowFill = 0xff555555;
inline constexpr juce::uint32 heading = 0xffd3d3d3;
inline constexpr juce::uint32 titleMaker = 0xffffa500;
inline constexpr juce::uint32 titleName = 0xffffffff;
inline constexpr juce::uint32 webLinkText = 0xffffffff;
inline constexpr juce::uint32 version = 0xff959595;
inline constexpr juce::uint32 modHeading = 0xff969696;
inline constexpr juce::uint32 modWheelOn = 0xffff8a5f;
inline constexpr juce::uint32 orangeButton = 0xffb67500;
inline constexpr juce::uint32 greyButton = 0xff808080;
} // namespace colours
} // namespace editor
