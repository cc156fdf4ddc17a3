#include "DefaultLookAndFeelScope.h"

#include <algorithm>
#include <vector>

namespace
{
/** The installed looks, oldest first; the last one is the default. */
std::vector<juce::LookAndFeel*>& installedLooks()
{
    static std::vector<juce::LookAndFeel*> looks;
    return looks;
}
} // namespace

DefaultLookAndFeelScope::DefaultLookAndFeelScope (juce::LookAndFeel& lookAndFeel)
    : look (lookAndFeel)
{
    installedLooks().push_back (&look);
    juce::LookAndFeel::setDefaultLookAndFeel (&look);
}

DefaultLookAndFeelScope::~DefaultLookAndFeelScope()
{
    release();
}

void DefaultLookAndFeelScope::release()
{
    if (! isActive)
        return;
    isActive = false;

    auto& looks = installedLooks();
    looks.erase (std::remove (looks.begin(), looks.end(), &look), looks.end());
    juce::LookAndFeel::setDefaultLookAndFeel (looks.empty() ? nullptr : looks.back());
}
