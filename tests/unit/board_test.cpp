#include "board/board.hpp"

#include <gtest/gtest.h>

TEST(Board, Placeholder) { EXPECT_EQ(empty_grid()[0][0], EMPTY); }
