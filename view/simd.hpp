// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// Whether the pixel loops take their SSE2 form. KLUCKERHOF_SCALAR_PIXELS forces the plain form,
// which x86-64 would otherwise never build, so that its tests run too.

#if defined(__SSE2__) && !defined(KLUCKERHOF_SCALAR_PIXELS)
#define KLUCKERHOF_SSE2 1
#include <emmintrin.h>
#endif
