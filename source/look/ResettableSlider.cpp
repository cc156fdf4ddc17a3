/*
 * A slider that keeps left-button dragging and opens an asynchronous popup menu on right-click.
 * The chosen item either sets the slider to one of two stored values or, in the glide variant,
 * flips a legato flag and reports it.
 */
#include "ResettableSlider.h"

void ResettableSlider::mouseDown (const juce::MouseEvent& event)
{
    // A right-click never reaches Slider::mouseDown, so it starts no drag.
    if (! event.mods.isRightButtonDown())
    {
        Slider::mouseDown (event);
        return;
    }
    showMenu();
}

juce::PopupMenu ResettableSlider::createMenu()
{
    juce::PopupMenu menu;
    menu.addItem (defaultItem, "default");
    menu.addItem (resetItem, "reset");
    menu.setLookAndFeel (&menuLookAndFeel);
    return menu;
}

void ResettableSlider::showMenu()
{
    // Targeting the knob makes the menu as large as the knob is drawn (the editor's zoom).
    createMenu().showMenuAsync (
        juce::PopupMenu::Options().withTargetComponent (this).withMousePosition(),
        [safe = juce::Component::SafePointer<ResettableSlider> (this)] (int result)
        {
            if (safe != nullptr)
                safe->applyMenuResult (result);
        });
}

void ResettableSlider::applyMenuResult (int result)
{
    if (result == defaultItem)
        setValue (defaultValue, juce::sendNotificationAsync);
    else if (result == resetItem)
        setValue (resetValue, juce::sendNotificationAsync);
}

juce::PopupMenu GlideSlider::createMenu()
{
    juce::PopupMenu menu;
    menu.addItem (defaultItem, "default");
    menu.addItem (resetItem, "reset");
    // The item shows a tick while legato is on.
    menu.addItem (legatoItem, "legato", true, legato);
    menu.setLookAndFeel (&tickMenuLookAndFeel);
    return menu;
}

void GlideSlider::applyMenuResult (int result)
{
    if (result == defaultItem)
    {
        // Inside GlideSlider, these names resolve to its own defaultValue and resetValue, not to
        // the base class's fields of the same name.
        setValue (defaultValue, juce::sendNotificationAsync);
    }
    else if (result == resetItem)
    {
        setValue (resetValue, juce::sendNotificationAsync);
    }
    else if (result == legatoItem)
    {
        legato = ! legato;
        if (onLegatoToggled)
            onLegatoToggled (legato);
    }
}
