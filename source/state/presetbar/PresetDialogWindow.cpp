/*
 * Wraps each preset dialog's popup in a fixed-size document window through a zoom holder. The
 * window is sized from the holder, and the holder sets the popup's scale. It also holds the static
 * helpers that popups use to add and place a message with two buttons, and to hide whichever
 * dialog window contains them.
 */
#include "PresetDialogWindow.h"

namespace
{
// The window joins the desktop when it is shown, with its final size and place.
constexpr bool placeOnDesktop = false;
constexpr bool resizeToFitPopup = true;
} // namespace

PresetDialogWindow::PresetDialogWindow (const juce::String& title,
                                        std::unique_ptr<juce::Component> popup)
    : DocumentWindow (title, juce::Colours::grey, closeButton, placeOnDesktop)
    , holder (std::move (popup))
{
    setUsingNativeTitleBar (true);
    // The holder is a member, so the window must not delete it as content. Resizing to fit makes
    // the window take the holder's size, which setZoom changes.
    setContentNonOwned (&holder, resizeToFitPopup);
    setResizable (false, false);
}

void PresetDialogWindow::setZoom (int percent)
{
    holder.setZoom (percent); // the window follows its content's size
}

void PresetDialogWindow::closeButtonPressed()
{
    // Closing only hides the window; it stays alive and can be shown again.
    setVisible (false);
}

void PresetDialogWindow::hideWindowOf (juce::Component& popup)
{
    // A popup that is not inside a dialog window is left alone.
    if (auto* window = popup.findParentComponentOfClass<PresetDialogWindow>())
        window->setVisible (false);
}

void PresetDialogWindow::addMessageAndButtons (juce::Component& popup, juce::Label& message,
                                               const juce::String& text, juce::Button& left,
                                               juce::Button& right)
{
    message.setText (text, juce::dontSendNotification);
    message.setJustificationType (juce::Justification::centred);
    popup.addAndMakeVisible (message);
    popup.addAndMakeVisible (left);
    popup.addAndMakeVisible (right);
}

void PresetDialogWindow::layOutMessageAndButtons (const juce::Component& popup,
                                                  juce::Label& message, juce::Button& left,
                                                  juce::Button& right, int gap)
{
    message.setBounds (margin, margin, popup.getWidth() - 2 * margin, messageHeight);
    // With margin 16 and message height 24, the message ends at y 40. A gap of 16 then puts the
    // buttons at y 56.
    layOutButtonRow (popup, message.getBottom() + gap, left, right);
}

void PresetDialogWindow::layOutButtonRow (const juce::Component& popup, int y, juce::Button& left,
                                          juce::Button& right)
{
    left.setBounds (margin, y, buttonWidth, buttonHeight);
    // The right button is placed against the right margin. At width 260 it starts at 260 - 16 -
    // 100 = 144.
    right.setBounds (popup.getWidth() - margin - buttonWidth, y, buttonWidth, buttonHeight);
}
