#include "InitPresetDialog.h"

namespace
{
/** From the message down to the buttons, which sit at y 56 of the popup. */
constexpr int buttonGap = 16;
} // namespace

InitPresetPopup::InitPresetPopup (PresetLibrary& library)
{
    PresetDialogWindow::addMessageAndButtons (*this, messageLabel,
                                              questionFor (library.getCurrentPresetName()),
                                              cancelButton, initializeButton);
    cancelButton.onClick = [this] { PresetDialogWindow::hideWindowOf (*this); };
    initializeButton.onClick = [this, &library]
    {
        library.initializePreset();
        PresetDialogWindow::hideWindowOf (*this);
    };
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
}

InitPresetWindow::InitPresetWindow (PresetLibrary& library)
    : PresetDialogWindow ("Init Preset", std::make_unique<InitPresetPopup> (library))
{
}

InitPresetPopup& InitPresetWindow::getPopup() const
{
    return popupAs<InitPresetPopup>();
}
