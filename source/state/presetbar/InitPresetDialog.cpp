/*
 * Builds the popup that asks before initializing the current preset, and the dialog window that
 * owns it. The constructor puts the question and the Cancel and Initialize buttons in place
 * through PresetDialogWindow's shared helpers. It also wires every button so that it hides the
 * surrounding window. The window hands the popup back through getPopup, so the bar can set
 * onRestoreFactory after building it.
 */
#include "InitPresetDialog.h"

namespace
{
/** From the message down to the buttons, which sit at y 56 of the popup. */
constexpr int buttonGap = 16;
/** From the two buttons down to the restore button under them. */
constexpr int restoreGap = 10;
} // namespace

InitPresetPopup::InitPresetPopup (PresetLibrary& library)
{
    PresetDialogWindow::addMessageAndButtons (*this, messageLabel,
                                              questionFor (library.getCurrentPresetName()),
                                              cancelButton, initializeButton);
    cancelButton.onClick = [this] { PresetDialogWindow::hideWindowOf (*this); };
    // The library is captured by reference, so it has to outlive the popup and this button.
    initializeButton.onClick = [this, &library]
    {
        // The preset is initialized while the dialog is still shown; the window hides only
        // afterwards.
        library.initializePreset();
        PresetDialogWindow::hideWindowOf (*this);
    };
    restoreFactoryButton.onClick = [this]
    {
        // The window hides before the request is passed on, so this dialog is gone when the
        // restore confirmation opens. Without a handler, the button only hides it.
        PresetDialogWindow::hideWindowOf (*this);
        if (onRestoreFactory)
            onRestoreFactory();
    };
    addAndMakeVisible (restoreFactoryButton);
    setSize (width, height);
}

juce::String InitPresetPopup::questionFor (const juce::String& currentPresetName)
{
    const auto name = currentPresetName.isEmpty() ? juce::String (PresetLibrary::initPresetName)
                                                  : currentPresetName;
    return "Initialize \"" + name + "\"?";
}

void InitPresetPopup::resized()
{
    PresetDialogWindow::layOutMessageAndButtons (*this, messageLabel, cancelButton,
                                                 initializeButton, buttonGap);
    // The restore button runs across the full width under the button row. At width 260 the message
    // ends at 16 + 24 = 40 and the buttons start at 56 and end at 81. The restore button then
    // spans x 16 to 244 at y 91 and ends at 116, inside the height of 125.
    restoreFactoryButton.setBounds (
        PresetDialogWindow::margin, cancelButton.getBottom() + restoreGap,
        getWidth() - 2 * PresetDialogWindow::margin, PresetDialogWindow::buttonHeight);
}

InitPresetWindow::InitPresetWindow (PresetLibrary& library)
    : PresetDialogWindow ("Init Preset", std::make_unique<InitPresetPopup> (library))
{
}

InitPresetPopup& InitPresetWindow::getPopup() const
{
    return popupAs<InitPresetPopup>();
}
