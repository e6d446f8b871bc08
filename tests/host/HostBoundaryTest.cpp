// The library meets its host's platform at load time only: it names no platform library, so the
// dynamic linker binds what it lacks to whatever the host process provides. Neither the library
// nor a platform is linked into this program; it loads them itself.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace
{
// The symbol named by a failed load: "<file>: undefined symbol: <name>".
std::string undefinedSymbolOf(std::string const& loadError)
{
    std::string const marker = "undefined symbol: ";
    std::size_t const at = loadError.find(marker);
    return at == std::string::npos ? std::string() : loadError.substr(at + marker.size());
}

TEST(HostBoundary, LibraryAloneDoesNotLoadAndWhatItLacksIsTheHostInterface)
{
    void* const library = dlopen(SERVERCLIENT_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_EQ(library, nullptr) << "loaded although this process provides no host platform";
    std::string const error = dlerror();
    std::string const symbol = undefinedSymbolOf(error);
    ASSERT_FALSE(symbol.empty()) << error;

    void* const platform = dlopen(TERMINAL_PLATFORM_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(platform, nullptr) << dlerror();
    EXPECT_NE(dlsym(platform, symbol.c_str()), nullptr) << symbol << " is not part of the host interface";
    dlclose(platform);
}

// Binding every symbol at once, the load succeeds only if each one the library lacks is
// provided by a library it names or by the host's platform. A child process keeps this one's
// global symbols free of the platform.
TEST(HostBoundary, LibraryLoadsWhereTheHostProvidesItsPlatform)
{
    EXPECT_EXIT(
        {
            bool const loaded = dlopen(TERMINAL_PLATFORM_FILE, RTLD_NOW | RTLD_GLOBAL) &&
                                dlopen(SERVERCLIENT_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
            if (!loaded)
                std::cerr << dlerror() << std::endl;
            std::_Exit(loaded ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
} // namespace
