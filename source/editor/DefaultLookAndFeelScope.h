#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Makes a look-and-feel the desktop's default for as long as the scope is active.

    Several windows may each install their own (two plug-in instances with their editors open):
    closing one gives the default back to the most recent window still open, rather than to the
    stock look, so the other window keeps its fonts. Message thread only. */
class DefaultLookAndFeelScope
{
public:
    explicit DefaultLookAndFeelScope (juce::LookAndFeel& look);
    ~DefaultLookAndFeelScope();

    /** Gives the default back; the first call does it, later calls do nothing. */
    void release();

private:
    juce::LookAndFeel& look;
    bool isActive = true;

    JUCE_DECLARE_NON_COPYABLE (DefaultLookAndFeelScope)
};
