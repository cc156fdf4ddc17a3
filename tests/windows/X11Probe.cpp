// Queries the X server directly over JUCE's own display connection, using the Xlib functions JUCE
// has already loaded, so tests can compare what the server holds with what JUCE believes. Windows
// arrive as the void* native handles of component peers and are turned back into X window ids
// before each call. Every server query holds JUCE's X lock so it cannot interleave with JUCE's own
// traffic on the shared connection. Window-manager questions are answered from properties on the
// root window, read through one shared helper.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "X11Probe.h"
#include "support/MessagePump.h"

#include <juce_events/native/juce_linux_EventLoopInternal.h>

namespace
{
::Window asXWindow (void* handle)
{
    // The peer's native handle carries the X window id as an integer stored in a pointer, so going
    // through pointer_sized_uint recovers the id without narrowing on 64-bit builds.
    return static_cast<::Window> (reinterpret_cast<juce::pointer_sized_uint> (handle));
}

/** JUCE's connection; asking for it first also loads the Xlib functions. */
::Display* display()
{
    return juce::XWindowSystem::getInstance()->getDisplay();
}

} // namespace

namespace x11probe
{
void pump (int milliseconds)
{
    auto* const d = display();
    // The connection's file descriptor: invoking JUCE's callback for it makes JUCE process events
    // Xlib has already buffered, even when nothing new is waiting on the socket.
    const auto connection = juce::X11Symbols::getInstance()->xConnectionNumber (d);
    // The do loop runs one full pass even for zero milliseconds, so pump (0) still drains pending
    // X events and messages once.
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);
    do
    {
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (connection);
        testsupport::pumpMessages (0);
        // A short sleep keeps the loop from spinning a core while it waits.
        juce::Thread::sleep (2);
    } while (juce::Time::getMillisecondCounter() < end);
}

void* windowOf (const juce::Component& component)
{
    const auto* peer = component.getPeer();
    return peer != nullptr ? peer->getNativeHandle() : nullptr;
}

juce::Rectangle<int> screenBounds (void* window)
{
    auto* const d = display();
    juce::XWindowSystemUtilities::ScopedXLock lock;
    auto* x = juce::X11Symbols::getInstance();
    XWindowAttributes attributes {};
    // When the server cannot report the window, an empty rectangle is returned instead.
    if (x->xGetWindowAttributes (d, asXWindow (window), &attributes) == 0)
        return {};
    int rootX = 0, rootY = 0;
    ::Window child = 0;
    // The attributes give a position relative to the parent, which for an embedded window or one
    // inside a frame is not the screen position; translating the window's origin into root
    // coordinates gives that.
    x->xTranslateCoordinates (d, asXWindow (window), attributes.root, 0, 0, &rootX, &rootY, &child);
    return { rootX, rootY, attributes.width, attributes.height };
}

bool isViewable (void* window)
{
    auto* const d = display();
    juce::XWindowSystemUtilities::ScopedXLock lock;
    XWindowAttributes attributes {};
    // A mapped window whose ancestor is unmapped reports IsUnviewable, so this is true only when
    // the window can actually be seen.
    return juce::X11Symbols::getInstance()->xGetWindowAttributes (d, asXWindow (window),
                                                                  &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

juce::String title (void* window)
{
    auto* const d = display();
    juce::XWindowSystemUtilities::ScopedXLock lock;
    auto* x = juce::X11Symbols::getInstance();
    Atom type = None;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    juce::String result;
    // False asks the server to create the atom if it does not exist yet.
    const auto name = x->xInternAtom (d, "WM_NAME", False);
    // The length argument counts 32-bit units, so at most 4096 bytes of the name are read; only
    // 8-bit data is decoded, and any other format leaves the result empty.
    if (x->xGetWindowProperty (d, asXWindow (window), name, 0, 1024, False, AnyPropertyType, &type,
                               &format, &items, &remaining, &data) == Success &&
        data != nullptr && format == 8)
        result =
            juce::String::fromUTF8 (reinterpret_cast<const char*> (data), static_cast<int> (items));
    // The returned buffer is freed whether or not its contents were used.
    if (data != nullptr)
        x->xFree (data);
    return result;
}

void sync()
{
    auto* const d = display();
    juce::XWindowSystemUtilities::ScopedXLock lock;
    // False keeps queued events instead of discarding them, so a later pump still delivers them.
    juce::X11Symbols::getInstance()->xSync (d, False);
}

namespace
{
/** A property of the root window as a list of 32-bit items (Xlib hands them back as longs). */
std::vector<unsigned long> rootProperty (const char* name, Atom type)
{
    auto* const d = display();
    juce::XWindowSystemUtilities::ScopedXLock lock;
    auto* x = juce::X11Symbols::getInstance();
    // True looks up the atom without creating it: a name nobody has set yet means the property
    // cannot exist, so the result is empty.
    const auto property = x->xInternAtom (d, name, True);
    std::vector<unsigned long> result;
    if (property == None)
        return result;
    Atom actualType = None;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    if (x->xGetWindowProperty (d, x->xDefaultRootWindow (d), property, 0, 4096, False, type,
                               &actualType, &format, &items, &remaining, &data) == Success &&
        data != nullptr && format == 32)
    {
        // With format 32, Xlib returns each item as a C long even on 64-bit systems, which is why
        // the data is read as unsigned long.
        const auto* values = reinterpret_cast<const unsigned long*> (data);
        result.assign (values, values + items);
    }
    if (data != nullptr)
        x->xFree (data);
    return result;
}
} // namespace

bool windowManagerRuns()
{
    // An empty result means the property is absent or not of window type.
    return ! rootProperty ("_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
}

std::vector<void*> stackingOrder()
{
    std::vector<void*> order;
    // Each id is turned back into handle form so entries compare equal with windowOf results.
    for (const auto window : rootProperty ("_NET_CLIENT_LIST_STACKING", XA_WINDOW))
        order.push_back (reinterpret_cast<void*> (static_cast<juce::pointer_sized_uint> (window)));
    return order;
}
} // namespace x11probe
