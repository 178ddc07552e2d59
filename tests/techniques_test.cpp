/*
 * Holds one empty test, which passes once techniques.h compiles here.
 */
#include "techniques.h"

#include <gtest/gtest.h>

namespace {

TEST(Techniques, Placeholder) {}

}  // namespace
