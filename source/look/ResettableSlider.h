#pragma once

#include "MenuLookAndFeels.h"

#include <functional>

/** A slider whose right-click menu jumps to a default value ("default": the loaded preset's
    setting) or a reset value ("reset": a fixed factory setting). */
class ResettableSlider : public juce::Slider
{
public:
    enum MenuItem
    {
        defaultItem = 1,
        resetItem = 2
    };

    ResettableSlider() = default;

    void mouseDown (const juce::MouseEvent&) override;

    /** The right-click menu. */
    virtual juce::PopupMenu createMenu();
    /** What choosing a menu item does; 0 (dismissed) does nothing. */
    virtual void applyMenuResult (int result);

    double defaultValue = 0.0;
    double resetValue = 0.0;

protected:
    void showMenu();

    MenuLookAndFeel menuLookAndFeel;
};

/** The glide slider: its menu also switches legato glide. */
class GlideSlider : public ResettableSlider
{
public:
    enum
    {
        legatoItem = 3
    };

    juce::PopupMenu createMenu() override;
    void applyMenuResult (int result) override;

    /** Told the new legato state after the menu toggled it. */
    std::function<void (bool)> onLegatoToggled;

    // The glide menu's own values (the base class's are not used by it).
    double defaultValue = 0.0;
    double resetValue = 0.0;
    bool legato = false;

private:
    TickMenuLookAndFeel tickMenuLookAndFeel;
};
