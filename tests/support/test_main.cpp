// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "test_main.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <system_error>

#include <unistd.h>

std::filesystem::path failure_picture_folder()
{
    std::filesystem::path dir =
        std::filesystem::path(KLUCKERHOF_TEST_PICTURES) / ("run-" + std::to_string(::getppid()));
    std::filesystem::create_directories(dir);
    return dir;
}

int main(int argc, char** argv)
{
    // The assets are found below the working directory, as the game finds them.
    std::error_code ec;
    std::filesystem::current_path(KLUCKERHOF_TEST_ASSET_ROOT, ec);
    if (ec) {
        std::fprintf(stderr, "cannot enter the asset root %s: %s\n", KLUCKERHOF_TEST_ASSET_ROOT, ec.message().c_str());
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
