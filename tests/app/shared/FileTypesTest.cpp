/*
 * Checks that each declared file type is found by name and gives its file-dialog filter; folders,
 * plain text and the catch-all type all get "All Files (*)", and an undeclared name gives null.
 */
#include "app/shared/FileTypes.h"

#include <gtest/gtest.h>

namespace {

TEST(FileTypesTest, DeclaredTypesAndTheirDialogFilters) {
  struct Row {
    const char *name;
    const char *filter;
  } rows[] = {
      {"application/plovarproject", "PlovarMac Projects (*.prp)"},
      {"image/gif", "GIF Pictures (*.gif)"},
      {"special/any", "All Files (*)"},
      {"special/folder", "All Files (*)"},
      {"text", "All Files (*)"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(FileTypes::Find(QString::fromLatin1(row.name)), nullptr);
    EXPECT_EQ(FileTypes::DialogFilter(QString::fromLatin1(row.name)), QString::fromLatin1(row.filter));
  }
  // "any/any" names no declared type.
  EXPECT_EQ(FileTypes::Find(QStringLiteral("any/any")), nullptr);
}

} // namespace
