// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// Whether the pixel loops take their SSE2 form. KLUCKERHOF_SCALAR_PIXELS forces the plain form,
// which x86-64 would otherwise never build, so that its tests run too.

#if defined(__SSE2__) && !defined(KLUCKERHOF_SCALAR_PIXELS)
#define KLUCKERHOF_SSE2 1
#include <emmintrin.h>
#endif

// Where the compiler can build AVX2 code beside the SSE2 code, a loop may take an AVX2 form on
// processors that have it, chosen while running: packages are built for every x86-64 processor.
#if defined(KLUCKERHOF_SSE2) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KLUCKERHOF_AVX2 1
#include <immintrin.h>
#endif
