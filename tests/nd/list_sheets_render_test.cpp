// The ND fixed symbols as a picture, against its reference image.
#include <gtest/gtest.h>

#include "gl/tools/sheet_check.h"

TEST(RenderListSheets, NdSheetMatchesItsReferenceImage) {
    for (const char* name : {"nd"}) EXPECT_EQ(CheckSheetAgainstReference(name), "") << name;
}
