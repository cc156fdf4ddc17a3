// The X11 declarations that JUCE keeps behind this switch: its display connection and its
// dynamically loaded Xlib functions, so that nothing here links libX11 itself.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "WindowStacking.h"

#if JUCE_MAC
namespace windowstacking::mac
{
// In WindowStacking_mac.mm; the handles are the peers' NSViews.
void attachAbove (void* childView, void* ownerView);
void* windowOfView (void* view);
void* parentWindowOfView (void* view);
} // namespace windowstacking::mac
#endif

namespace
{
void* nativeHandleOf (const juce::Component& component)
{
    const auto* peer = component.getPeer();
    return peer != nullptr ? peer->getNativeHandle() : nullptr;
}

#if JUCE_LINUX || JUCE_BSD
::Window asXWindow (void* handle)
{
    return static_cast<::Window> (reinterpret_cast<juce::pointer_sized_uint> (handle));
}

void* asHandle (::Window window)
{
    return reinterpret_cast<void*> (static_cast<juce::pointer_sized_uint> (window));
}

using Property = juce::XWindowSystemUtilities::GetXProperty;

bool hasProperty (::Display* display, ::Window window, Atom property)
{
    const Property read (display, window, property, 0, 0, false, AnyPropertyType);
    return read.success && read.actualType != None;
}

/** A property's 32-bit items of `type`, when it holds at least `count` of them. Xlib hands
    32-bit items back as longs. */
const unsigned long* itemsOf (const Property& read, Atom type, unsigned long count)
{
    return read.success && read.actualType == type && read.actualFormat == 32 &&
                   read.numItems >= count
               ? reinterpret_cast<const unsigned long*> (read.data)
               : nullptr;
}

/** The window the window manager knows for `window`: the highest ancestor that carries
    WM_STATE (an embedded editor's host window), or without a window manager the ancestor just
    below the root. */
::Window topLevelClientOf (::Display* display, ::Window window)
{
    auto* x = juce::X11Symbols::getInstance();
    const auto wmState = x->xInternAtom (display, "WM_STATE", True);
    ::Window managed = 0;
    ::Window current = window;
    for (int depth = 0; current != 0 && depth < 64; ++depth)
    {
        ::Window root = 0, parent = 0;
        ::Window* children = nullptr;
        unsigned int childCount = 0;
        if (x->xQueryTree (display, current, &root, &parent, &children, &childCount) == 0)
            break;
        if (children != nullptr)
            x->xFree (children);
        if (wmState != None && hasProperty (display, current, wmState))
            managed = current;
        if (parent == 0 || parent == root)
            return managed != 0 ? managed : current;
        current = parent;
    }
    return managed != 0 ? managed : window;
}

::Display* display()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    return windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
}

/** True when a window manager runs that answers _NET_REQUEST_FRAME_EXTENTS (it lists the atom
    in _NET_SUPPORTED on the root window). */
bool managerTellsFramesInAdvance (::Display* x11, Atom request)
{
    const auto supported =
        juce::X11Symbols::getInstance()->xInternAtom (x11, "_NET_SUPPORTED", True);
    if (supported == None || request == None)
        return false;
    const Property read (x11, DefaultRootWindow (x11), supported, 0, 4096, false, XA_ATOM);
    const auto* atoms = itemsOf (read, XA_ATOM, 0);
    return atoms != nullptr &&
           std::find (atoms, atoms + read.numItems, static_cast<unsigned long> (request)) !=
               atoms + read.numItems;
}

/** _NET_FRAME_EXTENTS of `window` (physical pixels), if the window manager has set it. */
std::optional<juce::BorderSize<int>> frameExtentsOf (::Display* x11, ::Window window, Atom extents)
{
    const Property read (x11, window, extents, 0, 4, false, XA_CARDINAL);
    const auto* sides = itemsOf (read, XA_CARDINAL, 4); // left, right, top, bottom
    if (sides == nullptr)
        return {};
    return juce::BorderSize<int> (static_cast<int> (sides[2]), static_cast<int> (sides[0]),
                                  static_cast<int> (sides[3]), static_cast<int> (sides[1]));
}

/** The frame the window manager will give the unmapped `window`, asked for before it is mapped
    (_NET_REQUEST_FRAME_EXTENTS); nothing when no manager answers within a short wait. A
    manager puts a new window's frame, not its content, where the window stands, so knowing
    the frame first lets the content go exactly where it belongs, whenever the manager maps it. */
std::optional<juce::BorderSize<int>> frameBeforeMapping (::Window window)
{
    auto* x11 = display();
    if (x11 == nullptr)
        return {};
    auto* x = juce::X11Symbols::getInstance();
    Atom request = None, extents = None;
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        request = x->xInternAtom (x11, "_NET_REQUEST_FRAME_EXTENTS", True);
        extents = x->xInternAtom (x11, "_NET_FRAME_EXTENTS", False);
        if (! managerTellsFramesInAdvance (x11, request))
            return {};
        if (auto known = frameExtentsOf (x11, window, extents))
            return known;
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.display = x11;
        event.xclient.window = window;
        event.xclient.message_type = request;
        event.xclient.format = 32;
        x->xSendEvent (x11, DefaultRootWindow (x11), False,
                       SubstructureRedirectMask | SubstructureNotifyMask, &event);
        x->xFlush (x11);
    }
    // The manager answers at once; a loaded machine may take a little longer.
    constexpr int waitMs = 500;
    const auto start = juce::Time::getMillisecondCounter();
    while (juce::Time::getMillisecondCounter() - start < static_cast<juce::uint32> (waitMs))
    {
        {
            juce::XWindowSystemUtilities::ScopedXLock lock;
            if (auto frame = frameExtentsOf (x11, window, extents))
                return frame;
        }
        juce::Thread::sleep (2);
    }
    return {};
}

/** Moves the unmapped window so that, once framed, its content lies at `content` (physical
    pixels): its own position and the position hint name the frame's top-left corner. */
void standFrameAt (::Window window, juce::Rectangle<int> content, juce::BorderSize<int> frame)
{
    auto* x11 = display();
    if (x11 == nullptr)
        return;
    const auto framePosition =
        content.getPosition() - juce::Point<int> (frame.getLeft(), frame.getTop());
    juce::XWindowSystemUtilities::ScopedXLock lock;
    auto* x = juce::X11Symbols::getInstance();
    if (auto* hints = x->xAllocSizeHints())
    {
        hints->flags = USSize | USPosition;
        hints->x = framePosition.x;
        hints->y = framePosition.y;
        hints->width = content.getWidth();
        hints->height = content.getHeight();
        x->xSetWMNormalHints (x11, window, hints);
        x->xFree (hints);
    }
    x->xMoveResizeWindow (x11, window, framePosition.x, framePosition.y,
                          static_cast<unsigned int> (content.getWidth()),
                          static_cast<unsigned int> (content.getHeight()));
    x->xFlush (x11);
}
#endif
} // namespace

namespace windowstacking
{
juce::Point<int> positionOver (juce::Rectangle<int> owner, juce::Point<int> size)
{
    return { owner.getX() + owner.getWidth() / 2 - size.x / 2,
             owner.getY() + owner.getHeight() / 3 - size.y / 2 };
}

juce::Rectangle<int> fitInside (juce::Rectangle<int> window, juce::Rectangle<int> area)
{
    const auto fit = [] (int start, int length, int areaStart, int areaLength)
    { return std::max (areaStart, std::min (start, areaStart + areaLength - length)); };
    return window.withPosition (
        fit (window.getX(), window.getWidth(), area.getX(), area.getWidth()),
        fit (window.getY(), window.getHeight(), area.getY(), area.getHeight()));
}

juce::Rectangle<int> usableAreaFor (const juce::Component& anchor)
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto* display =
        displays.getDisplayForRect (anchor.getTopLevelComponent()->getScreenBounds());
    if (display == nullptr)
        display = displays.getPrimaryDisplay();
    return display != nullptr ? display->userArea : juce::Rectangle<int>();
}

/** Puts a window's content where it was meant to be once the window manager has framed it. A
    manager that places the frame, not the content, at the position asked for shifts the content
    by the frame's top-left; this undoes that, the frame then counted, and leaves a window the
    user has moved alone. Deletes itself. */
class FrameSettler : private juce::Timer, private juce::ComponentListener
{
public:
    /** `frameCounted`: the window was placed knowing its frame; then only a place that JUCE or
        the server lost while the window manager mapped it is asked for again. */
    static void watch (juce::Component& window, juce::Rectangle<int> target, bool frameCounted)
    {
        new FrameSettler (window, target, frameCounted);
    }

private:
    static constexpr int intervalMs = 20;
    static constexpr int maxTicks = 100;
    // A window the user can hardly have moved yet; long enough for a loaded machine's manager.
    static constexpr int confirmTicks = 25;
    static constexpr int steadyTicksNeeded = 5;

    FrameSettler (juce::Component& w, juce::Rectangle<int> t, bool counted)
        : window (&w)
        , target (t)
        , frameCounted (counted)
    {
        w.addComponentListener (this);
        startTimer (intervalMs);
    }

    ~FrameSettler() override
    {
        if (auto* shown = window.getComponent())
            shown->removeComponentListener (this);
    }

    // Goes with its window, so that nothing is left behind when the window goes first.
    void componentBeingDeleted (juce::Component&) override { finish(); }

    void finish()
    {
        stopTimer();
        delete this;
    }

    /** True when the window has stood at its place for a while; until then (and for a short
        time only) a place reported otherwise is asked for again: the manager may map the window
        while JUCE still reads an older geometry from the server. */
    bool confirm (juce::Component& shown, juce::ComponentPeer& peer)
    {
        if (shown.getBounds() == target)
            return ++steadyTicks >= steadyTicksNeeded;
        steadyTicks = 0;
        if (ticks >= confirmTicks)
            return true;
        shown.setBounds (target);
        peer.setBounds (
            (target.toFloat() * shown.getDesktopScaleFactor()).getSmallestIntegerContainer(),
            false);
        return false;
    }

    void timerCallback() override
    {
        if (settle() || ++ticks >= maxTicks)
            finish();
    }

    /** True when nothing is left to do. */
    bool settle()
    {
        auto* shown = window.getComponent();
        auto* peer = shown != nullptr && shown->isVisible() ? shown->getPeer() : nullptr;
        if (peer == nullptr)
            return true;
        if (frameCounted)
            return confirm (*shown, *peer);
        const auto frame = peer->getFrameSizeIfPresent();
        if (! frame)
            return false; // not framed yet
        if (*frame == juce::BorderSize<int>())
            return true; // no frame, nothing shifted
        // What the component believes may lag behind the server: unless the user has moved the
        // window already, ask for the place again, now that the frame is counted.
        const auto now = shown->getBounds();
        if (now != target && now != target.translated (frame->getLeft(), frame->getTop()))
            return true;
        const auto placed =
            frame->subtractedFrom (fitInside (frame->addedTo (target), usableAreaFor (*shown)));
        shown->setBounds (placed);
        peer->setBounds (
            (placed.toFloat() * shown->getDesktopScaleFactor()).getSmallestIntegerContainer(),
            false);
        return true;
    }

    juce::Component::SafePointer<juce::Component> window;
    juce::Rectangle<int> target;
    bool frameCounted;
    int ticks = 0;
    int steadyTicks = 0;
};

void showOnScreen (juce::Component& window, juce::Rectangle<int> bounds,
                   const juce::Component& anchor)
{
    const auto area = usableAreaFor (anchor);
    if (! area.isEmpty())
    {
        juce::BorderSize<int> frame;
        if (const auto* peer = window.getPeer())
            if (const auto known = peer->getFrameSizeIfPresent())
                frame = *known;
        bounds = frame.subtractedFrom (fitInside (frame.addedTo (bounds), area));
    }
    window.setBounds (bounds);
    if (! window.isOnDesktop())
    {
        if (auto* topLevel = dynamic_cast<juce::TopLevelWindow*> (&window))
            topLevel->addToDesktop();
        else
            window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        // A new native window carries no position of ours until its bounds are set again (on
        // X11 that writes the size and position hints); without them a window manager places
        // it by its own rules when it maps it.
        if (auto* peer = window.getPeer())
            peer->setBounds (
                (bounds.toFloat() * window.getDesktopScaleFactor()).getSmallestIntegerContainer(),
                false);
    }
#if ! JUCE_MAC
    // Window managers read the hint when the window is mapped.
    keepAbove (window, anchor);
#endif
    const auto frameKnown =
        window.getPeer() != nullptr && window.getPeer()->getFrameSizeIfPresent();
    bool placedWithFrame = false;
#if JUCE_LINUX || JUCE_BSD
    if (! frameKnown && ! window.isVisible())
    {
        if (auto* peer = window.getPeer())
        {
            const auto handle = asXWindow (peer->getNativeHandle());
            if (const auto frame = frameBeforeMapping (handle))
            {
                const auto& displays = juce::Desktop::getInstance().getDisplays();
                const auto logical = window.getScreenBounds();
                const auto scale = logical.getWidth() > 0
                                       ? displays.logicalToPhysical (logical).getWidth() /
                                             static_cast<double> (logical.getWidth())
                                       : 1.0;
                const auto inPoints = [scale] (int pixels)
                { return juce::roundToInt (pixels / scale); };
                const juce::BorderSize<int> logicalFrame (
                    inPoints (frame->getTop()), inPoints (frame->getLeft()),
                    inPoints (frame->getBottom()), inPoints (frame->getRight()));
                if (! area.isEmpty())
                {
                    bounds = logicalFrame.subtractedFrom (
                        fitInside (logicalFrame.addedTo (bounds), area));
                    window.setBounds (bounds);
                }
                standFrameAt (handle, displays.logicalToPhysical (window.getScreenBounds()),
                              *frame);
                placedWithFrame = true;
            }
        }
    }
#endif
    window.setVisible (true);
    window.toFront (true);
#if JUCE_MAC
    keepAbove (window, anchor);
#endif
    if (! frameKnown || placedWithFrame)
        FrameSettler::watch (window, bounds, placedWithFrame);
}

void placeOver (juce::Component& window, const juce::Component& anchor)
{
    const auto* top = anchor.getTopLevelComponent();
    showOnScreen (window,
                  window.getBounds().withPosition (positionOver (
                      top->getScreenBounds(), { window.getWidth(), window.getHeight() })),
                  anchor);
}

void* ownerWindowFor (const juce::Component& anchor)
{
    auto* handle = nativeHandleOf (*anchor.getTopLevelComponent());
    if (handle == nullptr)
        return nullptr;
#if JUCE_MAC
    return mac::windowOfView (handle);
#elif JUCE_LINUX || JUCE_BSD
    auto* x11 = display();
    if (x11 == nullptr)
        return nullptr;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    return asHandle (topLevelClientOf (x11, asXWindow (handle)));
#else
    return handle;
#endif
}

void keepAbove (juce::Component& window, const juce::Component& anchor)
{
    auto* handle = nativeHandleOf (window);
    auto* anchorHandle = nativeHandleOf (*anchor.getTopLevelComponent());
    if (handle == nullptr || anchorHandle == nullptr || handle == anchorHandle)
        return;
#if JUCE_MAC
    mac::attachAbove (handle, anchorHandle);
#elif JUCE_LINUX || JUCE_BSD
    auto* owner = ownerWindowFor (anchor);
    auto* x11 = display();
    if (owner == nullptr || owner == handle || x11 == nullptr)
        return;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    auto* x = juce::X11Symbols::getInstance();
    const auto ownerWindow = asXWindow (owner);
    x->xChangeProperty (x11, asXWindow (handle), XA_WM_TRANSIENT_FOR, XA_WINDOW, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*> (&ownerWindow), 1);
    x->xFlush (x11);
#endif
}

void* currentOwnerOf (const juce::Component& window)
{
    auto* handle = nativeHandleOf (window);
    if (handle == nullptr)
        return nullptr;
#if JUCE_MAC
    return mac::parentWindowOfView (handle);
#elif JUCE_LINUX || JUCE_BSD
    auto* x11 = display();
    if (x11 == nullptr)
        return nullptr;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    const Property read (x11, asXWindow (handle), XA_WM_TRANSIENT_FOR, 0, 1, false, XA_WINDOW);
    const auto* owner = itemsOf (read, XA_WINDOW, 1);
    return owner != nullptr ? asHandle (static_cast<::Window> (*owner)) : nullptr;
#else
    return nullptr;
#endif
}
} // namespace windowstacking
