#include "AuxiliaryWindows.h"

namespace auxiliaryWindows
{
void setUpFixedWindow (juce::DocumentWindow& window, juce::Component& panel)
{
    window.setUsingNativeTitleBar (true);
    window.setContentNonOwned (&panel, true);
    window.setResizable (false, false);
}

void bringAboveEditor (juce::DocumentWindow& window, juce::Component& editorPart)
{
    window.toFront (true);
    // PLACEHOLDER: the shared window-stacking helper of source/look replaces this line once it
    // lands; until then the window is only brought to the front.
    juce::ignoreUnused (editorPart);
}
} // namespace auxiliaryWindows
