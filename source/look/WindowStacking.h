#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Keeps the plug-in's own desktop windows (dialogs, auxiliary windows) above the window that
    holds the editor, so that clicking the plug-in window never buries them.

    - macOS: the window becomes an AppKit child window of the editor's window, ordered above it
      (it then also moves with it).
    - Linux: the window gets the ICCCM transient-for hint naming the editor's top-level X11
      window (the host's window when the editor is embedded); window managers keep a transient
      window above the window it belongs to and minimise them together.
    - Elsewhere: nothing beyond bringing the window to the front.

    Message thread only. Both components must be on the desktop (have a peer); otherwise the
    calls only do what they can without one. */
namespace windowstacking
{
/** Where a window of `size` goes over `owner` (screen coordinates): centred horizontally, its
    centre a third of the way down (halves truncated toward zero). */
juce::Point<int> positionOver (juce::Rectangle<int> owner, juce::Point<int> size);

/** `window` moved, keeping its size, so that it lies wholly inside `area`; where it is wider or
    taller than `area`, its left or top edge lies on the area's, so its top-left corner stays
    visible. */
juce::Rectangle<int> fitInside (juce::Rectangle<int> window, juce::Rectangle<int> area);

/** The usable area (without panels and docks) of the display that holds most of the top-level
    window containing `anchor`; the main display's when there is none. */
juce::Rectangle<int> usableAreaFor (const juce::Component& anchor);

/** Puts the desktop window `window` at `bounds` (screen coordinates, its content without the
    frame) moved by `fitInside` into the usable area of the display holding `anchor`'s window,
    the frame counted where the platform already knows it. A window not yet on the desktop is
    added only now, with its final size and place, so that what the window manager sees when it
    maps the window never depends on when it does so. Then shows it, brings it to the front and
    keeps it above (`keepAbove`). */
void showOnScreen (juce::Component& window, juce::Rectangle<int> bounds,
                   const juce::Component& anchor);

/** Shows `window` over the top-level window containing `anchor` (at `positionOver`) through
    `showOnScreen`. */
void placeOver (juce::Component& window, const juce::Component& anchor);

/** Keeps the desktop window `window` above the top-level window containing `anchor`, without
    moving it. Safe to call again; call it after a window is re-created on the desktop. */
void keepAbove (juce::Component& window, const juce::Component& anchor);

/** The native window that `keepAbove` ties windows to for `anchor`: the editor's top-level X11
    window on Linux, its NSWindow on macOS; null without one. */
void* ownerWindowFor (const juce::Component& anchor);

/** The native window `window` is currently kept above (its transient-for window on Linux, its
    parent window on macOS); null when none. */
void* currentOwnerOf (const juce::Component& window);
} // namespace windowstacking
