// ctest runs every test case as a process of its own, many at once. The library reads its CA
// file relative to the working directory, so each process gets a private one: certificates
// made or removed by one test never reach another.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

namespace
{
class PrivateWorkingDirectory : public ::testing::Environment
{
public:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "serverclient-test-XXXXXX").string();
        if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0)
        {
            std::cerr << "cannot create a private working directory\n";
            std::exit(2);
        }
        directory_ = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
        std::filesystem::remove_all(directory_, ignored);
    }

private:
    std::string directory_;
};
} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new PrivateWorkingDirectory);
    return RUN_ALL_TESTS();
}
