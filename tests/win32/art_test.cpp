// SPDX-License-Identifier: GPL-3.0-or-later
// The art from the program's resources: the schematic at each density's own
// size, inside its frame, and the icons.

#include "window/form1layout.h"
#include "window/win32/art.h"
#include "window/win32/dpi.h"

#include <gtest/gtest.h>

namespace {

struct Density {
    int dpi;
    int width, height;
};

class SchematicAt : public testing::TestWithParam<Density> {};

TEST_P(SchematicAt, TheDensitysOwnSizeInsideItsFrame)
{
    const Density density = GetParam();
    const Art art = loadArt(density.dpi);
    ASSERT_NE(art.schematic, nullptr);
    BITMAP bitmap{};
    GetObjectW(art.schematic, sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, density.width);
    EXPECT_EQ(bitmap.bmHeight, density.height);
    // Inside the frame's single-line border.
    EXPECT_LE(bitmap.bmWidth, scaled(pictureBox.width, density.dpi) - 2);
    EXPECT_LE(bitmap.bmHeight, scaled(pictureBox.height, density.dpi) - 2);
    EXPECT_NE(art.bigIcon, nullptr);
    EXPECT_NE(art.smallIcon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(art.smallIcon, &info));
    BITMAP icon{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof icon, &icon);
    EXPECT_EQ(icon.bmWidth, MulDiv(GetSystemMetrics(SM_CXSMICON), density.dpi, systemDpi()));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    destroyArt(art);
}

// 125 % and 175 % take the next smaller drawing, which still fits.
INSTANTIATE_TEST_SUITE_P(Densities, SchematicAt,
                         testing::Values(Density{96, 473, 130}, Density{120, 473, 130},
                                         Density{144, 710, 195}, Density{168, 710, 195},
                                         Density{192, 946, 260}, Density{288, 946, 260}));

} // namespace
