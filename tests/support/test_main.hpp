// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// What every test binary shares: it starts in the project's asset root, and a failed render test
// leaves its picture in a folder of this run's own.

#include <filesystem>

// <build>/test-pictures/run-<id of the process that started the tests>: ctest starts every test
// as a process of its own, and they all share the folder of that ctest run. Made when called.
std::filesystem::path failure_picture_folder();
