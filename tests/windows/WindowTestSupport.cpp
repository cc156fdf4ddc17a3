#include <gtest/gtest.h>

#include <dlfcn.h>

namespace
{
// JUCE installs an X error handler only in stand-alone applications and hosts install their
// own; a test binary has neither, so Xlib's default handler would end the process at the first
// harmless error (without a window manager JUCE sets properties whose atoms were never made).
// Errors are ignored here, as JUCE's own handler does.
using XErrorHandler = int (*) (void*, void*);
using XSetErrorHandlerFunction = XErrorHandler (*) (XErrorHandler);

int ignoreXError (void*, void*)
{
    return 0;
}

struct XErrorsIgnored : ::testing::Environment
{
    void SetUp() override
    {
        if (auto* library = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL))
            if (auto* set = reinterpret_cast<XSetErrorHandlerFunction> (
                    dlsym (library, "XSetErrorHandler")))
                set (ignoreXError);
    }
};

[[maybe_unused]] auto* const xErrorsIgnored =
    ::testing::AddGlobalTestEnvironment (new XErrorsIgnored);
} // namespace
