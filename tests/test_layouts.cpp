// The layout tables: every row names a picture the generator builds, and a row's parent
// is filled by an earlier row (or given to the table before it is built).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "shared/Layout.h"
#include "tests/support/Harness.h"

namespace fs = std::filesystem;

TEST(Layouts, EveryRowNamesABuiltPictureAndAnEarlierParent) {
  const auto tables = frame::layoutRegistry();
  ASSERT_FALSE(tables.empty());
  for (const auto& t : tables) {
    SCOPED_TRACE(t.name);
    for (size_t i = 0; i < t.rows.size(); ++i) {
      const auto& r = t.rows[i];
      SCOPED_TRACE("row " + std::to_string(i) + " " + r.file);
      EXPECT_FALSE(r.file.empty());
      EXPECT_TRUE(fs::is_regular_file(fs::path(assetRoot()) / r.file));
      EXPECT_NE(r.parentRow, -2) << "its parent is filled by no earlier row";
      EXPECT_LT(r.parentRow, static_cast<int>(i));
    }
  }
}

TEST(Layouts, TableNamesAreUnique) {
  std::set<std::string> seen;
  for (const auto& t : frame::layoutRegistry()) EXPECT_TRUE(seen.insert(t.name).second) << t.name;
}
