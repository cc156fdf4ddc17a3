#include "X11Probe.h"

#include "look/WindowStacking.h"

#include <gtest/gtest.h>

namespace
{
/** A desktop window standing in for the plug-in window, with a child where the preset bar
    would be. */
struct OwnerWindow : juce::Component
{
    explicit OwnerWindow (juce::Rectangle<int> bounds, void* nativeParent = nullptr)
    {
        setOpaque (true);
        addAndMakeVisible (anchor);
        anchor.setBounds (20, 6, 200, 24);
        setBounds (bounds);
        addToDesktop (0, nativeParent);
        setVisible (true);
        if (nativeParent == nullptr)
            settleAt (bounds);
    }

    /** A window manager on a loaded machine may map a new top-level window before it reads the
        place asked for: wait until the server has the window there, asking again now and then
        (once framed, JUCE counts the frame), as a host settles its own window. */
    void settleAt (juce::Rectangle<int> bounds)
    {
        for (int wait = 0; wait < 100; ++wait)
        {
            x11probe::pump (20);
            if (x11probe::screenBounds (x11probe::windowOf (*this)) == bounds &&
                getScreenBounds() == bounds)
                return;
            if (wait % 10 == 9)
            {
                setBounds (bounds.translated (0, 1));
                setBounds (bounds);
            }
        }
    }
    ~OwnerWindow() override { removeFromDesktop(); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkslategrey); }

    juce::Component anchor;
};

struct Dialog : juce::DocumentWindow
{
    Dialog()
        // Off the desktop until shown, as the plug-in's own windows are: a native window made
        // earlier would first take JUCE's smallest window size, and a window manager may still be
        // applying that when the window is mapped.
        : DocumentWindow ("Dialog", juce::Colours::grey, closeButton, false)
    {
        setUsingNativeTitleBar (true);
        auto* content = new juce::Component();
        content->setSize (260, 90);
        setContentOwned (content, true);
        setResizable (false, false);
    }
    void closeButtonPressed() override { setVisible (false); }
};
} // namespace

TEST (WindowStacking, ADialogOpensOverItsOwnerAndIsTiedToItsWindow)
{
    OwnerWindow owner ({ 100, 150, 770, 360 });
    Dialog dialog;
    x11probe::pump (50);

    windowstacking::placeOver (dialog, owner.anchor);
    x11probe::pump (100);
    x11probe::sync();

    // Centred across the owner, its middle a third of the way down: 100 + 385 - 130 and
    // 150 + 120 - 45.
    const auto window = x11probe::windowOf (dialog);
    EXPECT_EQ (x11probe::screenBounds (window), juce::Rectangle<int> (355, 225, 260, 90));
    EXPECT_TRUE (x11probe::isViewable (window));

    ASSERT_NE (windowstacking::ownerWindowFor (owner.anchor), nullptr);
    EXPECT_EQ (windowstacking::ownerWindowFor (owner.anchor), x11probe::windowOf (owner));
    EXPECT_EQ (windowstacking::currentOwnerOf (dialog), x11probe::windowOf (owner));
}

TEST (WindowStacking, AnEmbeddedEditorTiesDialogsToTheHostsWindow)
{
    // The host's window, and the editor's own window inside it, as plug-in wrappers embed it.
    OwnerWindow host ({ 40, 60, 900, 500 });
    OwnerWindow editor ({ 30, 40, 770, 360 }, x11probe::windowOf (host));
    Dialog dialog;
    x11probe::pump (50);
    // JUCE learns where an embedded window's parent is from the first configure event; hosts
    // size the editor's window after embedding it, which sends one.
    editor.setBounds (30, 40, 770, 360 + 1);
    editor.setBounds (30, 40, 770, 360);
    x11probe::pump (50);

    windowstacking::placeOver (dialog, editor.anchor);
    x11probe::pump (100);
    x11probe::sync();

    EXPECT_EQ (windowstacking::currentOwnerOf (dialog), x11probe::windowOf (host));
    // Placed over the editor itself, wherever the host put it.
    const auto editorBounds = x11probe::screenBounds (x11probe::windowOf (editor));
    const auto expected = windowstacking::positionOver (editorBounds, { 260, 90 });
    EXPECT_EQ (x11probe::screenBounds (x11probe::windowOf (dialog)).getPosition(), expected);
}

TEST (WindowStacking, ComponentsWithoutWindowsAreLeftAlone)
{
    juce::Component loose;
    Dialog dialog;
    windowstacking::keepAbove (dialog, loose);
    EXPECT_EQ (windowstacking::ownerWindowFor (loose), nullptr);
    EXPECT_EQ (windowstacking::currentOwnerOf (dialog), nullptr);
    EXPECT_EQ (windowstacking::currentOwnerOf (loose), nullptr);
}

TEST (WindowStacking, AWindowManagerKeepsTheDialogAboveItsOwnerWhenTheOwnerIsRaised)
{
    if (! x11probe::windowManagerRuns())
        GTEST_SKIP() << "needs a window manager (ctest runs this under openbox too)";

    OwnerWindow owner ({ 100, 150, 770, 360 });
    Dialog kept, loose;
    x11probe::pump (200);
    windowstacking::placeOver (kept, owner.anchor);
    // The same kind of window, only brought to the front: what the hint changes.
    loose.setTopLeftPosition (700, 500);
    loose.addToDesktop();
    loose.setVisible (true);
    loose.toFront (true);
    x11probe::pump (300);

    // Activate the owner as a click on it would.
    const auto ownerId = reinterpret_cast<juce::pointer_sized_uint> (x11probe::windowOf (owner));
    ASSERT_EQ (std::system (
                   ("xdotool windowactivate --sync " + juce::String (ownerId) + " >/dev/null 2>&1")
                       .toRawUTF8()),
               0);
    x11probe::pump (300);

    // The window manager restacks in its own time: wait for the owner to come up.
    const auto level = [] (const juce::Component& c)
    {
        const auto order = x11probe::stackingOrder();
        const auto found = std::find (order.begin(), order.end(), x11probe::windowOf (c));
        return found == order.end() ? -1L : static_cast<long> (found - order.begin());
    };
    for (int wait = 0; wait < 40 && level (loose) > level (owner); ++wait)
        x11probe::pump (50);

    ASSERT_GE (level (owner), 0);
    EXPECT_LT (level (loose), level (owner)); // the owner was raised over an ordinary window
    EXPECT_GT (level (kept), level (owner));  // but not over the one kept above it
}
