// AppKit side of WindowStacking.cpp; only built on macOS.
#import <AppKit/AppKit.h>

namespace windowstacking::mac
{
void* windowOfView (void* view)
{
    return view != nullptr ? (__bridge void*)[(__bridge NSView*)view window] : nullptr;
}

void* parentWindowOfView (void* view)
{
    auto* window = [(__bridge NSView*)view window];
    return window != nil ? (__bridge void*)[window parentWindow] : nullptr;
}

void attachAbove (void* childView, void* ownerView)
{
    auto* child = [(__bridge NSView*)childView window];
    auto* owner = [(__bridge NSView*)ownerView window];
    if (child == nil || owner == nil || child == owner || [child parentWindow] == owner)
        return;
    // A window has one parent: leave an earlier one before joining this one.
    if (auto* previous = [child parentWindow])
        [previous removeChildWindow:child];
    [owner addChildWindow:child ordered:NSWindowAbove];
}
} // namespace windowstacking::mac
