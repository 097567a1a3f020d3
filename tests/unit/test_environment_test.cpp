// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// The test binaries run as ctest starts them: with every variable of their environment and in the
// asset root, so that no test quietly runs against a real display, sound card or missing files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

TEST(TestEnvironment, EveryVariableArrivesAndTheAssetsAreFound)
{
    for (const char* name : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER"}) {
        const char* value = std::getenv(name);
        EXPECT_EQ(std::string(value ? value : "(unset)"), "dummy") << name << "; run the tests through ctest";
    }
    EXPECT_TRUE(std::filesystem::is_regular_file("assets/BG.png")) << std::filesystem::current_path();
}
